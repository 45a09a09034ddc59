// The history ring of a document without windows: which states are kept,
// listed, shown and reached by undo, redo and the jump.
#include "raster/bit_blt.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

namespace {

class HistoryRingRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeVariedPicture(picture_, 6, 4);
        document_.Fill(picture_);
    }
    // Brightness +k makes every state tell itself apart by its first pixel.
    void Brighten(int k) { RunOperation(document_, "N21", Linear(1.0f, k)); }
    TColor ShownFirstPixel() const { return document_.ShownBitmap().Bits()[0]; }
    const HistoryRing& Ring() const { return document_.History; }

    TBitmap picture_;
    PictureDocument document_;
};

TEST_F(HistoryRingRuns, ANewDocumentListsOneMarkedStateAndCannotUndoOrRedo)
{
    // "→" marks the current line. A new document lists only its opening state.
    EXPECT_EQ(Ring().ListLines(), QStringList{"→打开"});
    EXPECT_EQ(Ring().HistorySize, 10);
    // Every slot but the first has an empty label.
    for (int i = 1; i < HistoryDepth; ++i)
        EXPECT_TRUE(Ring().HistoryLabels[i].isEmpty());
    EXPECT_FALSE(document_.Undo());
    EXPECT_FALSE(document_.Redo());
    EXPECT_EQ(PixelsOf(document_.ShownBitmap()), PixelsOf(picture_));
}

// Eight operations fill slots 1 to 8. Slot 9 is next, and nine states are listed.
TEST_F(HistoryRingRuns, NineStatesAreKeptAndTheOldestIsDroppedFromTheNinthOperationOn)
{
    for (int i = 0; i < 8; ++i)
        RunOperation(document_, "N31");
    EXPECT_EQ(std::make_tuple(Ring().HistoryOldest, Ring().HistoryCurrent, Ring().HistoryNext),
              std::make_tuple(0, 8, 9));
    QStringList expected{"打开"};
    for (int i = 0; i < 7; ++i)
        expected << "图像反相";
    expected << "→图像反相";
    EXPECT_EQ(Ring().ListLines(), expected);

    // The ninth operation writes slot 9 and wraps next to slot 0. The oldest moves to slot 1,
    // dropping the opening state. One slot always stays free, so ten slots list nine states.
    RunOperation(document_, "N10");
    EXPECT_EQ(std::make_tuple(Ring().HistoryOldest, Ring().HistoryCurrent, Ring().HistoryNext),
              std::make_tuple(1, 9, 0));
    EXPECT_EQ(Ring().ListLines().size(), 9);
    EXPECT_EQ(Ring().ListLines().front(), "图像反相");
    EXPECT_EQ(Ring().ListLines().back(), "→最大值灰化");

    for (int i = 0; i < 25; ++i) {
        RunOperation(document_, "N31");
        ASSERT_EQ(Ring().ListLines().size(), 9);
    }
}

TEST_F(HistoryRingRuns, UndoAndRedoCrossTheEndOfTheWrappedRing)
{
    for (int k = 1; k <= 10; ++k)
        Brighten(k);
    // Ten brightenings make eleven states, of which nine are kept. The current one wrapped into
    // slot 0, so the oldest is slot 2 and next is slot 1.
    ASSERT_EQ(std::make_tuple(Ring().HistoryOldest, Ring().HistoryCurrent, Ring().HistoryNext),
              std::make_tuple(2, 0, 1));
    const TColor atTen = ShownFirstPixel();

    // Undo from slot 0 steps back across the end of the ring to slot 9.
    EXPECT_TRUE(document_.Undo());
    EXPECT_EQ(Ring().HistoryCurrent, 9);
    EXPECT_NE(ShownFirstPixel(), atTen);
    EXPECT_TRUE(document_.Redo());
    EXPECT_EQ(Ring().HistoryCurrent, 0);
    EXPECT_EQ(ShownFirstPixel(), atTen);
    EXPECT_FALSE(document_.Redo());   // already the newest state

    // Only eight undos can succeed. The rest return false at slot 2, the oldest kept state.
    for (int i = 0; i < 20; ++i)
        document_.Undo();   // stops at the oldest kept state
    EXPECT_EQ(Ring().HistoryCurrent, 2);
}

TEST_F(HistoryRingRuns, AnOperationAfterUndoDiscardsTheUndoneStates)
{
    RunOperation(document_, "N31");
    RunOperation(document_, "N10");
    RunOperation(document_, "N11");
    document_.Undo();
    document_.Undo();
    // After two undos the current state is the inversion. The new operation overwrites slot 2, and
    // the undone grey state is no longer listed or reachable by redo.
    RunOperation(document_, "N41");
    EXPECT_EQ(Ring().ListLines(), (QStringList{"打开", "图像反相", "→色彩系统灰化"}));
    EXPECT_FALSE(document_.Redo());
    EXPECT_EQ(Ring().HistoryCurrent, 2);
}

TEST_F(HistoryRingRuns, TheJumpShowsAListedStateAndRefusesOtherPositions)
{
    for (int k = 1; k <= 12; ++k)
        Brighten(k);
    // Twelve brightenings make thirteen states, of which the last nine are kept, so the oldest is
    // slot 4.
    ASSERT_EQ(Ring().HistoryOldest, 4);
    const TColor original = picture_.Bits()[0];

    // The jump index counts listed lines from the oldest, so index 2 is slot 4 + 2 = 6.
    EXPECT_TRUE(document_.JumpToState(2));
    EXPECT_EQ(Ring().HistoryCurrent, 6);
    // State 6 is the picture brightened by 1 + 2 + ... + 6.
    EXPECT_EQ(ShownFirstPixel() & 0xFF, std::min(255u, (original & 0xFF) + 21));
    EXPECT_EQ(Ring().ListLines()[2].left(1), "→");
    EXPECT_EQ(Ring().ListLines().filter("→").size(), 1);

    // No line selected, or a position past the list: nothing happens.
    for (int index : {-1, 9, 42}) {
        EXPECT_FALSE(document_.JumpToState(index));
        EXPECT_EQ(Ring().HistoryCurrent, 6);
    }
}

TEST_F(HistoryRingRuns, AStrokeIsLostByUndoAndKeptByTheNextOperation)
{
    RunOperation(document_, "N31");
    // A stroke on the shown picture is not a state. Undo and redo show the stored pixels again,
    // and the stroke is lost.
    document_.ShownBitmap().Canvas()->SetPixel(1, 1, 0x123456);
    document_.Undo();
    document_.Redo();
    EXPECT_NE(document_.ShownBitmap().Canvas()->Pixel(1, 1), 0x123456u);

    document_.ShownBitmap().Canvas()->SetPixel(1, 1, 0x123456);
    // The next operation reads the shown picture with its stroke. The inversion then flips it to
    // 0x123456 ^ 0xFFFFFF.
    RunOperation(document_, "N31");
    EXPECT_EQ(document_.ShownBitmap().Canvas()->Pixel(1, 1), 0x123456u ^ 0xFFFFFF);
}

}  // namespace

namespace {

TEST(CommittedEdit, BecomesTheCurrentStateAfterTheCurrentOneAndUndoesLikeAnOperation)
{
    TBitmap picture, other;
    MakeVariedPicture(picture, 6, 4);
    // A picture entirely different from the varied one, so showing it is easy to tell apart.
    MakePicture(other, 6, 4, [](int, int) { return TColor{0x00FF00}; });
    PictureDocument document;
    document.Fill(picture);
    const auto drawOther = [&](TBitmap& target) { BitBlt(target, 0, 0, 6, 4, other, 0, 0, SRCCOPY); };
    // The commit draws onto the state after the current one, labels it, and makes it current: slot
    // 1, with slot 2 next.
    document.CommitEdit("粘贴", drawOther);
    EXPECT_EQ(document.History.HistoryCurrent, 1);
    EXPECT_EQ(document.History.HistoryNext, 2);
    EXPECT_EQ(document.History.ListLines(), QStringList({"打开", "→粘贴"}));
    EXPECT_EQ(PixelsOf(document.ShownBitmap()), PixelsOf(other));
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(PixelsOf(document.ShownBitmap()), PixelsOf(picture));

    // Nine commits drop the oldest state, as operations do.
    for (int i = 0; i < 9; ++i)
        document.CommitEdit("粘贴", drawOther);
    EXPECT_EQ(document.History.HistoryOldest, 1);
    EXPECT_EQ(document.History.ListedStateCount(), 9);
}

}  // namespace
