// An operation that runs out of memory, at every allocation of a raster it
// makes in turn: the document, its history and the busy state are as they
// were, undo and redo walk the same states, and the next run succeeds.
#include "raster/pixel_buffer.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <algorithm>
#include <new>

namespace {

// What undo, redo, the history list and the picture show of a document.
struct DocumentState {
    int oldest = 0, current = 0, next = 0;
    QStringList lines;
    std::vector<std::vector<TColor>> keptStates;   // oldest first
    std::vector<TColor> shown;

    bool operator==(const DocumentState& other) const
    {
        return std::tie(oldest, current, next, lines, keptStates, shown)
               == std::tie(other.oldest, other.current, other.next, other.lines, other.keptStates, other.shown);
    }
    int CurrentPosition() const { return (current - oldest + HistoryDepth) % HistoryDepth; }
};

DocumentState StateOf(const PictureDocument& document)
{
    const HistoryRing& ring = document.History;
    DocumentState state{ring.HistoryOldest, ring.HistoryCurrent, ring.HistoryNext, ring.ListLines(), {},
                        PixelsOf(document.ShownBitmap())};
    for (int i = 0; i < ring.ListedStateCount(); ++i)
        state.keptStates.push_back(PixelsOf(ring.HistoryBitmaps[(ring.HistoryOldest + i) % HistoryDepth]));
    return state;
}

// Brightness +1, +2, ... make states that tell themselves apart.
void MakeHistory(PictureDocument& document, const TBitmap& picture, int operations, int undos)
{
    document.Fill(picture);
    for (int k = 1; k <= operations; ++k)
        RunOperation(document, "N21", Linear(1.0f, k));
    for (int i = 0; i < undos; ++i)
        document.Undo();
}

// Undo back to the oldest state and redo to the newest, each step showing
// the kept state it reaches; then back to where the document was.
void ExpectUndoAndRedoWalkTheStates(PictureDocument& document, const DocumentState& state)
{
    int position = state.CurrentPosition();
    while (document.Undo())
        EXPECT_EQ(PixelsOf(document.ShownBitmap()), state.keptStates[--position]);
    EXPECT_EQ(position, 0);
    while (document.Redo())
        EXPECT_EQ(PixelsOf(document.ShownBitmap()), state.keptStates[++position]);
    EXPECT_EQ(position, static_cast<int>(state.keptStates.size()) - 1);
    ASSERT_TRUE(document.JumpToState(state.CurrentPosition()));
}

// A whole-raster kernel that needs a second raster once it has begun to
// write its result.
ImageOperation NeedingAScratchRaster()
{
    ImageOperation operation{"T1", "暂存"};
    operation.Raster = [](const OperationArguments&) -> RasterKernel {
        return [](OperationPass& pass) {
            const int width = pass.Source.Width(), height = pass.Source.Height();
            TColor* target = pass.Target.OverwriteBits();
            std::fill(target, target + static_cast<std::size_t>(width) * height, TColor{0x123456});
            TBitmap scratch;
            scratch.SetSize(width, height);
            std::copy(pass.Source.Bits(), pass.Source.Bits() + static_cast<std::size_t>(width) * height,
                      scratch.MutableBits());
            std::transform(scratch.Bits(), scratch.Bits() + static_cast<std::size_t>(width) * height, target,
                           [](TColor c) { return ~c & ColorMask; });
        };
    };
    return operation;
}

struct BusyState : OperationListener {
    int begun = 0, ended = 0, lists = 0;
    void OperationBegun() override { ++begun; }
    void HistoryChanged(const QStringList&) override { ++lists; }
    void OperationEnded() override { ++ended; }
};

// Cancels a failure that has not happened when the run ends.
struct AllocationFailure {
    explicit AllocationFailure(int successes) { FailPixelAllocationAfter(successes); }
    ~AllocationFailure() { FailPixelAllocationAfter(-1); }
};

TEST(OutOfMemory, AFailedOperationLeavesTheDocumentAndItsHistoryAsTheyWere)
{
    const struct {
        const char* name;
        int operations, undos;
    } histories[] = {
        {"a new document, its slots sharing one raster", 0, 0},
        {"three states", 2, 0},
        {"undone states after the current one", 4, 2},
        {"a full ring", 12, 0},
        {"a full ring with undone states", 12, 3},
        {"the oldest state of a full ring", 12, 8},
    };
    const ImageOperation scratch = NeedingAScratchRaster();
    const ImageOperation* operations[] = {&Operation("N31"), &Operation("N22"), &Operation("N43"), &scratch};
    TBitmap picture;
    MakeVariedPicture(picture, 12, 9);

    for (const auto& history : histories) {
        int failures = 0;
        for (const ImageOperation* operation : operations) {
            SCOPED_TRACE(testing::Message() << history.name << ", " << operation->Label);
            // The same history and operation without any failure.
            PictureDocument reference;
            MakeHistory(reference, picture, history.operations, history.undos);
            TSelection whole;
            OperationFrame referenceFrame(whole, false, nullptr);
            reference.RunOperation(*operation, {}, referenceFrame);

            for (int successes = 0;; ++successes) {
                SCOPED_TRACE(testing::Message() << "allocation " << successes + 1 << " fails");
                PictureDocument document;
                MakeHistory(document, picture, history.operations, history.undos);
                const DocumentState before = StateOf(document);
                BusyState busy;
                bool failed = false;
                {
                    AllocationFailure failure(successes);
                    try {
                        TSelection selection;
                        OperationFrame frame(selection, false, &busy);
                        document.RunOperation(*operation, {}, frame);
                    } catch (const std::bad_alloc&) {
                        failed = true;
                    }
                    if (!failed) {
                        // Fewer allocations than the one that would fail: done.
                        EXPECT_TRUE(PixelAllocationFailurePending());
                        break;
                    }
                }
                ++failures;
                EXPECT_EQ(StateOf(document), before);
                EXPECT_EQ(busy.ended, busy.begun);
                EXPECT_EQ(busy.lists, 0);
                ExpectUndoAndRedoWalkTheStates(document, before);

                // The user goes on: the same operation now succeeds.
                TSelection selection;
                OperationFrame frame(selection, false, nullptr);
                document.RunOperation(*operation, {}, frame);
                EXPECT_EQ(StateOf(document), StateOf(reference));
            }
        }
        EXPECT_GT(failures, 0) << history.name;
    }
}

}  // namespace
