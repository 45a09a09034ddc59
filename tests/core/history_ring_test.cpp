// The history of the active document window on the palette, and the Undo,
// Redo and jump commands that reach it.
#include "core/history_commands.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <QListWidget>

namespace {

// Each test opens a 6 x 4 varied picture kept in picture_, so the shown bitmap can be compared
// with it after stepping back.
class HistoryCommands : public DocumentFixture {
protected:
    TForm2& NewDocument()
    {
        MakeVariedPicture(picture_, 6, 4);
        return OpenDocument(picture_);
    }
    TBitmap picture_;
};

TEST_F(HistoryCommands, ANewDocumentListsOneMarkedStateAndUndoRedoDoNothing)
{
    TForm2& document = NewDocument();
    EXPECT_EQ(HistoryLines(), QStringList{"→打开"});
    // Both commands take the shared workspace rather than a window, so they act on whichever
    // document is active; here there is nothing to step to.
    N15Click(Shared());
    N16Click(Shared());
    EXPECT_EQ(document.Document().History.HistoryCurrent, 0);
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), PixelsOf(picture_));
}

TEST_F(HistoryCommands, UndoAndRedoShowTheStateButLeaveTheMarkUntilTheListIsRebuilt)
{
    TForm2& document = NewDocument();
    document.ApplyOperation(Operation("N31"), {}, false);
    document.ApplyOperation(Operation("N10"), {}, false);
    const QStringList before = HistoryLines();
    // The arrow marks the current entry, which after two operations is the newest of three.
    EXPECT_EQ(before, (QStringList{"打开", "图像反相", "→最大值灰化"}));
    N15Click(Shared());
    // Stepping back shows the earlier state but leaves the listing, arrow included, as it was.
    EXPECT_EQ(HistoryLines(), before);
    N15Click(Shared());
    // Two steps back from entry 2 reach entry 0, the opening, whose pixels are the picture's.
    EXPECT_EQ(PixelsOf(document.Document().ShownBitmap()), PixelsOf(picture_));
    N16Click(Shared());
    EXPECT_EQ(HistoryLines(), before);
    EXPECT_EQ(document.Document().History.HistoryCurrent, 1);
    // Reactivating the window rebuilds the list, and only then does the arrow move to entry 1.
    document.FormActivate();
    EXPECT_EQ(HistoryLines(), (QStringList{"打开", "→图像反相", "最大值灰化"}));
}

TEST_F(HistoryCommands, DoubleClickJumpsToTheSelectedLineAndMovesTheMark)
{
    TForm2& document = NewDocument();
    for (int k = 1; k <= 12; ++k)
        document.ApplyOperation(Operation("N21"), Linear(1.0f, k), false);
    ASSERT_EQ(document.Document().History.HistoryOldest, 4);

    // Row 2 of the list is entry HistoryOldest + 2 = 6, as the check after the double click shows.
    palette_->ListBox1->setCurrentRow(2);
    palette_->ListBox1DblClick();
    EXPECT_EQ(document.Document().History.HistoryCurrent, 6);
    EXPECT_EQ(HistoryLines()[2].left(1), "→");
    EXPECT_EQ(HistoryLines().filter("→").size(), 1);

    // No line selected: nothing happens.
    palette_->ListBox1->setCurrentRow(-1);
    palette_->ListBox1DblClick();
    EXPECT_EQ(document.Document().History.HistoryCurrent, 6);
}

TEST_F(HistoryCommands, CommandsDoNothingWhenTheActiveSlotIsFree)
{
    TForm2& document = NewDocument();
    document.ApplyOperation(Operation("N31"), {}, false);
    // Slot 7 holds no window, so the commands find no document and the opened one stays at entry
    // 1.
    Shared().ActiveSlot = 7;
    ASSERT_TRUE(Shared().SlotFree(7));
    N15Click(Shared());
    JumpToHistoryEntry(Shared(), 0);
    EXPECT_EQ(document.Document().History.HistoryCurrent, 1);
}

}  // namespace
