// The history ring: which states are kept, listed, shown and reached by
// Undo, Redo and the jump.
#include "core/history_commands.h"
#include "ops/point_colour.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <QListWidget>

namespace {

class HistoryRing : public DocumentFixture {
protected:
    TForm2& NewDocument()
    {
        MakeVariedPicture(picture_, 6, 4);
        return OpenDocument(picture_);
    }
    // Brightness +k makes every state distinguishable by its first pixel.
    void Operate(TForm2& document, int k) { document.ApplyBrightness(k); }
    TColor ShownFirstPixel(TForm2& document) { return document.ShownBitmap().Bits()[0]; }

    TBitmap picture_;
};

TEST_F(HistoryRing, NewDocumentListsOneMarkedStateAndUndoRedoDoNothing)
{
    TForm2& document = NewDocument();
    EXPECT_EQ(HistoryLines(), QStringList{"→打开"});
    N15Click();
    N16Click();
    EXPECT_EQ(document.HistoryCurrent, 0);
    EXPECT_EQ(PixelsOf(document.ShownBitmap()), PixelsOf(picture_));
}

TEST_F(HistoryRing, NineStatesAreKeptAndTheOldestIsDroppedFromTheNinthOperationOn)
{
    TForm2& document = NewDocument();
    for (int i = 0; i < 8; ++i)
        document.ApplyInvert();
    EXPECT_EQ(document.HistoryOldest, 0);
    EXPECT_EQ(document.HistoryCurrent, 8);
    EXPECT_EQ(document.HistoryNext, 9);
    QStringList expected{"打开"};
    for (int i = 0; i < 7; ++i)
        expected << "图像反相";
    expected << "→图像反相";
    EXPECT_EQ(HistoryLines(), expected);

    document.ApplyMaxGrey();
    EXPECT_EQ(document.HistoryCurrent, 9);
    EXPECT_EQ(document.HistoryNext, 0);
    EXPECT_EQ(document.HistoryOldest, 1);
    EXPECT_EQ(HistoryLines().size(), 9);
    EXPECT_EQ(HistoryLines().front(), "图像反相");
    EXPECT_EQ(HistoryLines().back(), "→最大值灰化");

    for (int i = 0; i < 25; ++i) {
        document.ApplyInvert();
        ASSERT_EQ(HistoryLines().size(), 9);
    }
}

TEST_F(HistoryRing, UndoAndRedoCrossTheEndOfTheWrappedRing)
{
    TForm2& document = NewDocument();
    for (int k = 1; k <= 10; ++k)
        Operate(document, k);
    ASSERT_EQ(document.HistoryOldest, 2);
    ASSERT_EQ(document.HistoryCurrent, 0);
    ASSERT_EQ(document.HistoryNext, 1);
    const TColor atTen = ShownFirstPixel(document);

    N15Click();
    EXPECT_EQ(document.HistoryCurrent, 9);
    const TColor atNine = ShownFirstPixel(document);
    EXPECT_NE(atNine, atTen);
    N16Click();
    EXPECT_EQ(document.HistoryCurrent, 0);
    EXPECT_EQ(ShownFirstPixel(document), atTen);
    N16Click();   // already the newest state
    EXPECT_EQ(document.HistoryCurrent, 0);

    for (int i = 0; i < 20; ++i)
        N15Click();   // stops at the oldest kept state
    EXPECT_EQ(document.HistoryCurrent, 2);
}

TEST_F(HistoryRing, AnOperationAfterUndoDiscardsTheUndoneStates)
{
    TForm2& document = NewDocument();
    document.ApplyInvert();
    document.ApplyMaxGrey();
    document.ApplyAverageGrey();
    N15Click();
    N15Click();
    document.ApplyYiqGrey();
    EXPECT_EQ(HistoryLines(), (QStringList{"打开", "图像反相", "→色彩系统灰化"}));
    N16Click();   // nothing left to redo
    EXPECT_EQ(document.HistoryCurrent, 2);
}

TEST_F(HistoryRing, UndoAndRedoLeaveTheMarkUntilTheListIsRebuilt)
{
    TForm2& document = NewDocument();
    document.ApplyInvert();
    document.ApplyMaxGrey();
    const QStringList before = HistoryLines();
    N15Click();
    EXPECT_EQ(HistoryLines(), before);
    N15Click();
    N16Click();
    EXPECT_EQ(HistoryLines(), before);
    document.FormActivate();
    EXPECT_EQ(HistoryLines(), (QStringList{"打开", "→图像反相", "最大值灰化"}));
}

TEST_F(HistoryRing, DoubleClickJumpsToTheListedStateAndMovesTheMark)
{
    TForm2& document = NewDocument();
    for (int k = 1; k <= 12; ++k)
        Operate(document, k);
    ASSERT_EQ(document.HistoryOldest, 4);
    const TColor original = picture_.Bits()[0];

    palette_->ListBox1->setCurrentRow(2);
    palette_->ListBox1DblClick();
    EXPECT_EQ(document.HistoryCurrent, 6);
    // State 6 is the picture brightened by 1 + 2 + ... + 6.
    EXPECT_EQ(ShownFirstPixel(document) & 0xFF, std::min(255u, (original & 0xFF) + 21));
    EXPECT_EQ(HistoryLines()[2].left(1), "→");
    EXPECT_EQ(HistoryLines().filter("→").size(), 1);

    // No line selected, or a position past the list: nothing happens.
    for (int index : {-1, 9, 42}) {
        JumpToHistoryEntry(index);
        EXPECT_EQ(document.HistoryCurrent, 6);
    }
}

TEST_F(HistoryRing, AStrokeIsLostByUndoAndKeptByTheNextOperation)
{
    TForm2& document = NewDocument();
    document.ApplyInvert();
    document.ShownBitmap().Canvas()->SetPixel(1, 1, 0x123456);
    N15Click();
    N16Click();
    EXPECT_NE(document.ShownBitmap().Canvas()->Pixel(1, 1), 0x123456u);

    document.ShownBitmap().Canvas()->SetPixel(1, 1, 0x123456);
    document.ApplyInvert();
    EXPECT_EQ(document.ShownBitmap().Canvas()->Pixel(1, 1), 0x123456u ^ 0xFFFFFF);
}

TEST_F(HistoryRing, CommandsDoNothingWhenTheActiveSlotIsFree)
{
    TForm2& document = NewDocument();
    document.ApplyInvert();
    SlotFree[ActiveSlot] = 1;
    N15Click();
    JumpToHistoryEntry(0);
    EXPECT_EQ(document.HistoryCurrent, 1);
    SlotFree[ActiveSlot] = 0;
}

}  // namespace
