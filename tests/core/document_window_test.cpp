// A document window's creation, activation and layout.
#include "core/drawing_settings.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <QFrame>

namespace {

class DocumentWindow : public DocumentFixture {};

TEST_F(DocumentWindow, CreationAndFilling)
{
    EraserRadius = 2;
    TBitmap picture;
    MakeVariedPicture(picture, 30, 20);
    TForm2& document = OpenDocument(picture, 4);
    EXPECT_EQ(EraserRadius, 0);
    EXPECT_EQ(document.History.HistoryLabels[0], "打开");
    EXPECT_EQ(document.History.HistoryNext, 1);
    EXPECT_EQ(document.History.HistoryOldest, 0);
    EXPECT_EQ(document.History.HistoryCurrent, 0);
    EXPECT_EQ(document.ZoomLimit, 4);
    EXPECT_EQ(document.ZoomLevel, 0);
    EXPECT_EQ(document.ImageWidth, 30);
    EXPECT_EQ(document.ImageHeight, 20);
    EXPECT_EQ(document.Panel1->size(), QSize(30, 20));
    EXPECT_EQ(document.SaveDialog1.FileName, "filename.bmp");
    EXPECT_EQ(document.SaveDialog1.Filter, "BMP图像(*.bmp)|*.bmp");
    for (const TBitmap& slot : document.History.HistoryBitmaps)
        EXPECT_TRUE(slot.SharesPixelsWith(picture));
    // Activation loaded the whole-picture selection and made it active.
    EXPECT_EQ(ActiveSlot, 4);
    EXPECT_EQ(Selection.SelRight, 30);
    EXPECT_EQ(Selection.SelBottom, 20);
}

TEST_F(DocumentWindow, EachWindowKeepsItsSelectionWhileAnotherIsActive)
{
    TBitmap small, large;
    MakeVariedPicture(small, 10, 10);
    MakeVariedPicture(large, 50, 40);
    TForm2& first = OpenDocument(small, 0);
    Selection = {1, 2, 3, 4};
    first.FormDeactivate();
    TForm2& second = OpenDocument(large, 1);
    EXPECT_EQ(ActiveSlot, 1);
    EXPECT_EQ(Selection.SelRight, 50);
    Selection = {5, 6, 7, 8};
    second.FormDeactivate();
    first.FormActivate();
    EXPECT_EQ(ActiveSlot, 0);
    EXPECT_EQ(Selection.SelLeft, 1);
    EXPECT_EQ(Selection.SelBottom, 4);
    first.FormDeactivate();
    second.FormActivate();
    EXPECT_EQ(Selection.SelLeft, 5);
}

TEST_F(DocumentWindow, ThePicturePanelIsCentredInALargerWindowAndAtTheCornerOfASmallerOne)
{
    TBitmap picture;
    MakeVariedPicture(picture, 400, 300);
    TForm2& document = OpenDocument(picture);
    document.show();
    struct Case {
        QSize window;
        QPoint panel;
    };
    for (const Case& c : {Case{{600, 501}, {100, 100}}, Case{{300, 200}, {0, 0}}, Case{{401, 200}, {0, 0}},
                          Case{{500, 300}, {50, 0}}}) {
        document.resize(c.window);
        EXPECT_EQ(document.Panel1->pos(), c.panel) << c.window.width() << "x" << c.window.height();
    }
}

}  // namespace
