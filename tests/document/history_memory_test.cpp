// The history's memory: a document holds one picture's pixels when it is
// made and at most ten once its ring is full, and after the ring has gone
// round no step takes fresh memory, whatever state it follows, while every
// kept state keeps its pixels.
#include "raster/pixel_buffer.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <random>

namespace {

constexpr int Width = 40, Height = 30;
// Bytes of one picture's pixels, the unit HeldPictures counts in.
constexpr std::size_t PictureBytes = std::size_t(Width) * Height * sizeof(TColor);

// What the states of the document should be: the red of their first
// pixel, which every brightness step raises.
struct ExpectedStates {
    // The first pixel of the filled picture is zero in every channel, so the oldest state's red
    // starts at 0.
    std::vector<int> reds{0};   // oldest first
    int current = 0;

    // Mirrors the ring. It drops the states after the current one, appends the current red raised
    // by brightness and capped at 255, and drops the oldest once HistoryDepth entries exist, so at
    // most HistoryDepth − 1 stay listed. For example, reds {0, 1, 2} with current 1 and
    // Operation(5) become {0, 1, 6} with current 2.
    void Operation(int brightness)
    {
        reds.resize(current + 1);
        reds.push_back(std::min(255, reds[current] + brightness));
        if (reds.size() == HistoryDepth)
            reds.erase(reds.begin());
        current = static_cast<int>(reds.size()) - 1;
    }
};

class HistoryMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count is taken before the picture is made. The local picture goes out of scope when
        // SetUp returns, so later counts cover only what the document holds.
        bytesBefore_ = PixelBytesInUse();
        TBitmap picture;
        MakePicture(picture, Width, Height, [](int x, int y) { return PackColor(0, x, y); });
        document_.Fill(picture);
    }
    // Cancels any failure armed by FailPixelAllocationAfter(0), so later tests allocate normally
    // even if this one stopped early.
    void TearDown() override { FailPixelAllocationAfter(-1); }

    // Pictures' worth of pixels that the document holds.
    double HeldPictures() const { return double(PixelBytesInUse() - bytesBefore_) / PictureBytes; }
    void Brighten(int k)
    {
        RunOperation(document_, "N21", Linear(1.0f, k));
        expected_.Operation(k);
    }
    void ExpectStates() const
    {
        const HistoryRing& ring = document_.History;
        std::vector<int> reds;
        for (int i = 0; i < ring.ListedStateCount(); ++i)
            reds.push_back(ring.HistoryBitmaps[(ring.HistoryOldest + i) % HistoryDepth].Bits()[0] & 0xFF);
        EXPECT_EQ(reds, expected_.reds);
        // The current state's offset from the oldest, taken modulo the ring size. With oldest 2,
        // current 0 and depth 10, (0 − 2 + 10) % 10 = 8.
        EXPECT_EQ((ring.HistoryCurrent - ring.HistoryOldest + HistoryDepth) % HistoryDepth, expected_.current);
        // The shown picture must match the current state's red, so undo, redo and the jump really
        // change what is shown.
        EXPECT_EQ(static_cast<int>(document_.ShownBitmap().Bits()[0] & 0xFF), expected_.reds[expected_.current]);
    }

    std::size_t bytesBefore_ = 0;
    PictureDocument document_;
    ExpectedStates expected_;
};

TEST_F(HistoryMemory, ANewDocumentHoldsOnePictureAndAFullRingTen)
{
    EXPECT_EQ(HeldPictures(), 1);
    for (int k = 1; k <= 3; ++k)
        Brighten(k);
    // Three operations give three new states, each with pixels of its own: four pictures in all.
    EXPECT_EQ(HeldPictures(), 4);
    for (int k = 1; k <= 20; ++k) {
        Brighten(1);
        ASSERT_LE(HeldPictures(), HistoryDepth);
    }
    EXPECT_EQ(HeldPictures(), HistoryDepth);

    // A stroke gives the shown picture pixels of its own until the next
    // state is shown.
    document_.ShownBitmap().Canvas()->SetPixel(1, 1, 0x123456);
    // Drawing on the shown picture costs one extra picture.
    EXPECT_EQ(HeldPictures(), HistoryDepth + 1);
    Brighten(1);
    // The next operation gives that memory back.
    EXPECT_EQ(HeldPictures(), HistoryDepth);
}

TEST_F(HistoryMemory, OnceTheRingHasGoneRoundStepsTakeNoFreshMemoryAndKeepEveryState)
{
    // HistoryDepth brightenings wrap the ring, so every slot has been written once before
    // allocations are made to fail.
    for (int i = 0; i < HistoryDepth; ++i)
        Brighten(1);
    ExpectStates();

    FailPixelAllocationAfter(0);   // any allocation of pixels now fails
    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        // Half the steps brighten by 1 to 3, and the rest undo, redo or jump. Undo and Redo return
        // false at the ends of the list, and the model moves only when they succeed.
        switch (random() % 6) {
        case 0: case 1: case 2:
            Brighten(1 + static_cast<int>(random() % 3));
            break;
        case 3:
            if (document_.Undo())
                --expected_.current;
            break;
        case 4:
            if (document_.Redo())
                ++expected_.current;
            break;
        default: {
            // The index is always within the listed states, so the jump must succeed.
            const int index = static_cast<int>(random() % expected_.reds.size());
            ASSERT_TRUE(document_.JumpToState(index));
            expected_.current = index;
        }
        }
        SCOPED_TRACE(step);
        ExpectStates();
        // A failure still pending means the step allocated no pixels. An allocation would have
        // consumed it and failed.
        ASSERT_TRUE(PixelAllocationFailurePending());
    }
    EXPECT_EQ(HeldPictures(), HistoryDepth);
}

TEST_F(HistoryMemory, EveryKindOfStepReusesTheFreeSlotAtTheNewestStateAndAfterUndo)
{
    // Builds an OperationArguments with one field set by the given function.
    const auto with = [](auto set) {
        OperationArguments arguments;
        set(arguments);
        return arguments;
    };
    const struct {
        const char* name;
        std::function<void(PictureDocument&)> step;
    } steps[] = {
        {"a point operation", [](PictureDocument& d) { RunOperation(d, "N31"); }},
        {"a neighbourhood filter", [](PictureDocument& d) { RunOperation(d, "N22"); }},
        {"the rotation", [](PictureDocument& d) { RunOperation(d, "N1801"); }},
        {"the binarisation", [](PictureDocument& d) { RunOperation(d, "N43"); }},
        {"the mosaic",
         [&](PictureDocument& d) { RunOperation(d, "N38", with([](OperationArguments& a) { a.MosaicSize = 4; })); }},
        {"the diffusion",
         [&](PictureDocument& d) { RunOperation(d, "N40", with([](OperationArguments& a) { a.DiffusionDegree = 5; })); }},
        {"an operation within a selection",
         [](PictureDocument& d) { RunOperation(d, "N31", {}, TSelection{2, 3, 10, 12}); }},
        {"a committed edit",
         [](PictureDocument& d) { d.CommitEdit("粘贴", [](TBitmap& p) { p.Canvas()->SetPixel(1, 1, 0x123456); }); }},
    };
    for (const auto& step : steps) {
        for (const bool afterUndo : {false, true}) {
            SCOPED_TRACE(testing::Message() << step.name << (afterUndo ? ", after undo" : ""));
            TBitmap picture;
            MakeVariedPicture(picture, Width, Height);
            PictureDocument document;
            document.Fill(picture);
            // HistoryDepth inversions fill the ring before the step under test.
            for (int i = 0; i < HistoryDepth; ++i)
                RunOperation(document, "N31");
            if (afterUndo)
                document.Undo();
            FailPixelAllocationAfter(0);
            step.step(document);
            // The step must complete without allocating, both at the newest state and with a free
            // slot left by one undo.
            EXPECT_TRUE(PixelAllocationFailurePending());
            FailPixelAllocationAfter(-1);
        }
    }
}

}  // namespace
