// A document window's creation, activation and layout.
#include "core/workspace.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <QFrame>

namespace {

// Adds nothing to DocumentFixture; it gives these tests their own suite name.
class DocumentWindow : public DocumentFixture {};

TEST_F(DocumentWindow, CreationAndFilling)
{
    // Set to a non-zero value first, so the check below shows that opening a document puts it back
    // to 0.
    Shared().Drawing.EraserRadius = 2;
    TBitmap picture;
    MakeVariedPicture(picture, 30, 20);
    // The second argument picks the slot, as the ActiveSlot checks here and in the next test show.
    TForm2& document = OpenDocument(picture, 4);
    EXPECT_EQ(Shared().Drawing.EraserRadius, 0);
    EXPECT_EQ(document.Document().History.HistoryLabels[0], "打开");
    // A fresh history holds one entry at index 0, so the next free index is 1.
    EXPECT_EQ(document.Document().History.HistoryNext, 1);
    EXPECT_EQ(document.Document().History.HistoryOldest, 0);
    EXPECT_EQ(document.Document().History.HistoryCurrent, 0);
    EXPECT_EQ(document.ZoomLimit, 4);
    EXPECT_EQ(document.ZoomLevel, 0);
    EXPECT_EQ(document.Document().ImageWidth, 30);
    EXPECT_EQ(document.Document().ImageHeight, 20);
    EXPECT_EQ(document.PanelSize(), QSize(30, 20));
    EXPECT_EQ(document.SaveDialog1.FileName, "filename.bmp");
    EXPECT_EQ(document.SaveDialog1.Filter, "BMP图像(*.bmp)|*.bmp|PNG图像(*.png)|*.png|JPEG图像(*.jpg *.jpeg)|*.jpg;*.jpeg");
    // Each history slot shares pixels with the opened picture, so none holds a copy of its own
    // before any edit.
    for (const TBitmap& slot : document.Document().History.HistoryBitmaps)
        EXPECT_TRUE(slot.SharesPixelsWith(picture));
    // Activation loaded the whole-picture selection and made it active.
    EXPECT_EQ(Shared().ActiveSlot, 4);
    EXPECT_EQ(Shared().Selection().SelRight, 30);
    EXPECT_EQ(Shared().Selection().SelBottom, 20);
}

TEST_F(DocumentWindow, EachWindowKeepsItsSelectionWhileAnotherIsActive)
{
    TBitmap small, large;
    MakeVariedPicture(small, 10, 10);
    MakeVariedPicture(large, 50, 40);
    TForm2& first = OpenDocument(small, 0);
    tools_->SetSelection({1, 2, 3, 4});
    // Deactivating first is what stores {1, 2, 3, 4} with this window before the second one takes
    // over the shared selection.
    first.FormDeactivate();
    TForm2& second = OpenDocument(large, 1);
    EXPECT_EQ(Shared().ActiveSlot, 1);
    // A newly opened window starts from its own whole-picture selection, whose right edge is the
    // width 50.
    EXPECT_EQ(Shared().Selection().SelRight, 50);
    tools_->SetSelection({5, 6, 7, 8});
    second.FormDeactivate();
    first.FormActivate();
    EXPECT_EQ(Shared().ActiveSlot, 0);
    EXPECT_EQ(Shared().Selection().SelLeft, 1);
    EXPECT_EQ(Shared().Selection().SelBottom, 4);
    first.FormDeactivate();
    second.FormActivate();
    EXPECT_EQ(Shared().Selection().SelLeft, 5);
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
    // The expected positions halve the spare room, rounded down, and use 0 where there is none:
    // 600 x 501 gives (200 / 2, 201 / 2) = (100, 100); 401 wide gives 1 / 2 = 0.
    for (const Case& c : {Case{{600, 501}, {100, 100}}, Case{{300, 200}, {0, 0}}, Case{{401, 200}, {0, 0}},
                          Case{{500, 300}, {50, 0}}}) {
        document.resize(c.window);
        EXPECT_EQ(document.PanelPosition(), c.panel) << c.window.width() << "x" << c.window.height();
    }
}

}  // namespace
