// The operation runner without windows: the rectangle an operation may
// change, the slot it writes, the progress arithmetic, the pixel buffers
// held, and the loops of the neighbourhood and whole-raster forms.
#include "document/operation_loops.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <set>

namespace {

using Cells = std::set<std::pair<int, int>>;

// Every cell in the rectangle, with both edges inclusive.
Cells Rect(int left, int top, int right, int bottom)
{
    Cells cells;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            cells.insert({x, y});
    return cells;
}

// Pixels that differ between two pictures. The after picture must be at least as large as the
// before picture.
Cells ChangedPixels(const TBitmap& before, const TBitmap& after)
{
    Cells changed;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            if (after.Canvas()->Pixel(x, y) != before.Canvas()->Pixel(x, y))
                changed.insert({x, y});
    return changed;
}

// Counts what an operation tells the user interface.
struct RecordingListener : OperationListener {
    int resets = 0, steps = 0, begun = 0, ended = 0;
    std::vector<QStringList> lists;
    void ProgressReset() override { ++resets; }
    void ProgressStep() override { ++steps; }
    void OperationBegun() override { ++begun; }
    // Keeps a copy of every list sent, so a test can check both how many there were and what the
    // last one said.
    void HistoryChanged(const QStringList& lines) override { lists.push_back(lines); }
    void OperationEnded() override { ++ended; }
};

class OperationRunner : public ::testing::Test {
protected:
    // Rebuilds picture_ and a fresh document on each call, so every case starts from the untouched
    // picture.
    PictureDocument& Document(int width = 8, int height = 6)
    {
        MakeVariedPicture(picture_, width, height);
        document_ = std::make_unique<PictureDocument>();
        document_->Fill(picture_);
        return *document_;
    }
    TBitmap picture_;
    std::unique_ptr<PictureDocument> document_;
};

TEST_F(OperationRunner, TheSelectionRestrictsOnlyWhenAsked)
{
    struct Case {
        std::optional<TSelection> selection;   // none: the whole picture
        Cells changed;
        TSelection clamped;
    };
    // Selections are inclusive. They are clamped to the picture, so right and bottom values past
    // the end become 7 and 5. An inverted selection changes nothing and comes back unchanged. No
    // selection means the whole picture.
    const Case cases[] = {
        {TSelection{2, 1, 4, 3}, Rect(2, 1, 4, 3), {2, 1, 4, 3}},
        {TSelection{3, 3, 3, 3}, Rect(3, 3, 3, 3), {3, 3, 3, 3}},
        {TSelection{-5, -2, 100, 2}, Rect(0, 0, 7, 2), {0, 0, 7, 2}},   // clamped to the picture
        {TSelection{5, 4, 2, 1}, {}, {5, 4, 2, 1}},                        // inverted: nothing inside
        {TSelection{0, 0, 8, 6}, Rect(0, 0, 7, 5), {0, 0, 7, 5}},          // right/bottom one past the end
        {std::nullopt, Rect(0, 0, 7, 5), {0, 0, 7, 5}},
    };
    for (const Case& c : cases) {
        PictureDocument& document = Document();
        const TSelection clamped = RunOperation(document, "N31", {}, c.selection);
        EXPECT_EQ(ChangedPixels(picture_, document.ShownBitmap()), c.changed);
        EXPECT_EQ(std::make_tuple(clamped.SelLeft, clamped.SelTop, clamped.SelRight, clamped.SelBottom),
                  std::make_tuple(c.clamped.SelLeft, c.clamped.SelTop, c.clamped.SelRight, c.clamped.SelBottom));
        // The step is labelled even when the inverted selection changed no pixel.
        EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], "图像反相");
    }
}

TEST_F(OperationRunner, BeginOperationClampsAndSetsTheProgressArithmetic)
{
    PictureDocument& document = Document(100, 80);
    struct Case {
        TSelection selection;
        int area, step;
    };
    // Area is (right − left) × (bottom − top) after clamping, and the step is area / 50 with
    // integer division. For example, 10..14 gives 4 × 4 = 16 and step 0; the full picture clamps
    // to 99 × 79. Inverted selections pass unclamped: (10 − 50) × (10 − 50) = 1600 with step 32,
    // and (−40) × 50 = −2000 with step −40.
    const Case cases[] = {
        {{10, 10, 14, 14}, 16, 0},                       // 5 x 5 pixels
        {{0, 0, 100, 80}, 99 * 79, 99 * 79 / 50},
        {{-3, -4, 200, 5}, 99 * 5, 99 * 5 / 50},
        {{50, 50, 10, 10}, 1600, 32},                    // inverted passes unchanged
        {{50, 10, 10, 60}, -2000, -40},
    };
    for (const Case& c : cases) {
        TSelection selection = c.selection;
        RecordingListener listener;
        OperationFrame frame(selection, true, &listener);
        const QStringList linesBefore = document.History.ListLines();
        document.BeginOperation(frame);
        EXPECT_EQ(frame.Progress.ProgressArea, c.area);
        EXPECT_EQ(frame.Progress.ProgressStep, c.step);
        EXPECT_EQ(frame.Progress.ProgressCounter, 0);
        // BeginOperation commits no history line. Only EndOperation does.
        EXPECT_EQ(document.History.ListLines(), linesBefore);   // nothing committed yet
        // The bar went back to its start and then moved one step.
        EXPECT_EQ(listener.resets, 1);
        EXPECT_EQ(listener.steps, 1);
        EXPECT_EQ(listener.begun, 1);
        // The next slot is prepared by hand between BeginOperation and EndOperation. EndOperation
        // then commits the label and sends one HistoryChanged whose lines equal ListLines.
        document.History.PrepareNextState(100, 80);
        document.EndOperation(frame, "图像反相");
        EXPECT_EQ(listener.ended, 1);
        ASSERT_EQ(listener.lists.size(), 1u);
        EXPECT_EQ(listener.lists[0], document.History.ListLines());
        EXPECT_EQ(listener.lists[0].back(), "→图像反相");
    }
}

TEST(OperationProgress, BulkTicksAdvanceExactlyAsSingleTicks)
{
    struct Case {
        int step, ticks;
    };
    // These cases include a step of 0, a negative step, and counts that are multiples of the step,
    // one below and one above.
    const Case cases[] = {{0, 1}, {0, 500}, {-3, 100}, {1, 7}, {3, 2}, {3, 3}, {3, 4}, {3, 40}, {7, 1000}, {2, 1}};
    for (const Case& c : cases) {
        // The same ticks, delivered through ProgressTicks in chunks of 1, 2, 3 or 13, must leave
        // the same counter and the same number of steps as single ticks. Step counts are compared
        // only up to 51.
        for (int split : {1, 2, 3, 13}) {   // the same ticks in chunks of various sizes
            SCOPED_TRACE(testing::Message() << "step " << c.step << " ticks " << c.ticks << " chunk " << split);
            RecordingListener single, bulk;
            OperationProgress one(&single), many(&bulk);
            one.ProgressStep = many.ProgressStep = c.step;
            for (int i = 0; i < c.ticks; ++i)
                one.ProgressTick();
            for (int done = 0; done < c.ticks; done += split)
                many.ProgressTicks(std::min(split, c.ticks - done));
            EXPECT_EQ(std::min(bulk.steps, 51), std::min(single.steps, 51));
            EXPECT_EQ(many.ProgressCounter, one.ProgressCounter);
        }
    }
}

TEST(OperationProgress, ASmallAreaAdvancesOnceAndAWholeRunAboutFiftyTimes)
{
    RecordingListener small;
    OperationProgress progress(&small);
    // A step of 0 moves the bar once in all, however many ticks follow.
    progress.Start(10, 10, 14, 14);   // area 16: step 0
    progress.ProgressTicks(25);
    EXPECT_EQ(small.steps, 1);

    RecordingListener whole;
    OperationProgress run(&whole);
    // The area is 399 × 299 = 119301 and the step 2386, so 120000 ticks give about 50 steps. The
    // test allows 50 to 52.
    run.Start(0, 0, 399, 299);
    run.ProgressTicks(400 * 300);
    EXPECT_GE(whole.steps, 50);
    EXPECT_LE(whole.steps, 52);
}

TEST_F(OperationRunner, ANewDocumentHoldsOneBufferAndOperationsNeverWriteAKeptState)
{
    PictureDocument& document = Document(40, 30);
    // BufferId identifies pixel storage. A new document's shown picture and all its slots share
    // one buffer.
    std::set<const void*> buffers{document.ShownBitmap().BufferId()};
    for (const TBitmap& slot : document.History.HistoryBitmaps)
        buffers.insert(slot.BufferId());
    EXPECT_EQ(buffers.size(), 1u);

    RunOperation(document, "N31");
    RunOperation(document, "N10");
    // After two operations the shown picture shares slot 2's pixels. Slot 0 and the unused slot 5
    // still hold the original picture.
    EXPECT_TRUE(document.ShownBitmap().SharesPixelsWith(document.History.HistoryBitmaps[2]));
    EXPECT_EQ(PixelsOf(document.History.HistoryBitmaps[0]), PixelsOf(picture_));
    EXPECT_EQ(PixelsOf(document.History.HistoryBitmaps[5]), PixelsOf(picture_));

    // Back at the first state, a new operation writes slot 1 again and
    // leaves the source state intact.
    document.JumpToState(0);
    // After jumping to state 0, the operation writes slot 1, the slot after the current one, and
    // leaves slot 0 intact.
    RunOperation(document, "N31");
    EXPECT_EQ(PixelsOf(document.History.HistoryBitmaps[0]), PixelsOf(picture_));
    EXPECT_EQ(document.History.HistoryCurrent, 1);
}

// A test kernel: the sum of the window's red bytes, each weighted by its
// position, with cells outside the picture counted as 0. The border path is
// the obvious one; the interior path trusts that every cell is inside.
NeighbourhoodKernel WeightedRedSum(int before, int after, Cells& borderPixels)
{
    // Gives each offset in a window up to 5 × 5 its own weight from 1 to 25, so a misplaced cell
    // changes the sum. For example, dx = −1 and dy = 0 gives 1 + 5 + 2 = 8.
    const auto weight = [](int dx, int dy) { return 1 + (dx + 2) * 5 + (dy + 2); };
    NeighbourhoodKernel kernel;
    kernel.Before = before;
    kernel.After = after;
    // rows holds one pointer per window row, indexed dy + before. The kernel fills out[x] for x0
    // to x1 and reads cells without bounds checks.
    kernel.Interior = [=](const TColor* const* rows, int x0, int x1, TColor* out) {
        for (int x = x0; x <= x1; ++x) {
            int sum = 0;
            for (int dy = -before; dy <= after; ++dy)
                for (int dx = -before; dx <= after; ++dx)
                    sum += weight(dx, dy) * RedOf(rows[dy + before][x + dx]);
            out[x] = static_cast<TColor>(sum) & ColorMask;
        }
    };
    // Records each pixel it is asked for, so the test sees exactly which pixels took the border
    // path.
    kernel.Border = [=, &borderPixels](const TBitmap& source, int x, int y) {
        borderPixels.insert({x, y});
        int sum = 0;
        for (int dy = -before; dy <= after; ++dy)
            for (int dx = -before; dx <= after; ++dx) {
                const TColor p = source.Canvas()->Pixel(x + dx, y + dy);
                // Pixel returns OutsideColor for positions off the picture, and those cells add
                // nothing.
                if (p != OutsideColor)
                    sum += weight(dx, dy) * RedOf(p);
            }
        return static_cast<TColor>(sum) & ColorMask;
    };
    return kernel;
}

TEST(NeighbourhoodForm, InteriorAndBorderTogetherGiveEveryPixelOnceAndOnlyEdgesGoSlow)
{
    struct Case {
        int width, height, before, after;
        std::optional<TSelection> selection;
    };
    const Case cases[] = {
        {9, 7, 1, 1, std::nullopt},   {9, 7, 1, 2, std::nullopt},   {9, 7, 1, 1, TSelection{2, 1, 6, 4}},
        {9, 7, 1, 2, TSelection{0, 3, 8, 6}}, {1, 5, 1, 1, std::nullopt}, {5, 1, 1, 2, std::nullopt},
        {2, 2, 1, 2, std::nullopt},   {3, 3, 1, 1, TSelection{1, 1, 1, 1}}, {9, 7, 1, 1, TSelection{6, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " window " << c.before << "," << c.after);
        TBitmap picture, target;
        MakeVariedPicture(picture, c.width, c.height);
        target.SetSize(c.width, c.height);
        // With no selection, the region is the whole picture.
        TSelection region = c.selection.value_or(TSelection{0, 0, c.width - 1, c.height - 1});
        OperationProgress progress;
        OperationPass pass{picture, target, region, progress};
        Cells borderPixels, ignored;
        RunNeighbourhoodKernel(pass, WeightedRedSum(c.before, c.after, borderPixels));

        // The reference computes every pixel through the border path, which the fast interior path
        // must match.
        const NeighbourhoodKernel reference = WeightedRedSum(c.before, c.after, ignored);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= region.SelLeft && x <= region.SelRight && y >= region.SelTop
                                    && y <= region.SelBottom;
                // Pixels outside the region must be copied unchanged from the source.
                const TColor expected = inside ? reference.Border(picture, x, y) : picture.Canvas()->Pixel(x, y);
                ASSERT_EQ(target.Canvas()->Pixel(x, y), expected) << x << "," << y;
                // A pixel is an edge when its window reaches off the picture. For example, with
                // width 9 and after 2, x = 7 gives 7 + 2 >= 9.
                const bool edge = x < c.before || y < c.before || x + c.after >= c.width || y + c.after >= c.height;
                // The border path must run exactly once for each edge pixel inside the region and
                // never for any other pixel.
                EXPECT_EQ(borderPixels.count({x, y}) == 1, inside && edge) << x << "," << y;
            }
        // The counter reaches width × height even when a selection narrows the region.
        EXPECT_EQ(progress.ProgressCounter, c.width * c.height);   // a step of 0: one tick per pixel
    }
}

TEST_F(OperationRunner, TheWholeRasterFormGetsTheClampedRegionAndWritesTheNextSlot)
{
    PictureDocument& document = Document(6, 4);
    // Static, so the captureless kernel lambdas can report the region they were given.
    static TSelection seen;
    ImageOperation operation{"T1", "整幅"};
    operation.Raster = [](const OperationArguments&) -> RasterKernel {
        return [](OperationPass& pass) {
            seen = pass.Region;
            pass.Target.Assign(pass.Source);
            pass.Target.Canvas()->SetPixel(0, 0, 0x123456);
            pass.Progress.ProgressTick();
        };
    };
    // The selection is clamped only where it leaves the picture: columns become 0 to 5, and rows 1
    // to 2 stay.
    TSelection selection{-4, 1, 40, 2};
    OperationFrame frame(selection, true, nullptr);
    document.RunOperation(operation, {}, frame);
    EXPECT_EQ(std::make_tuple(seen.SelLeft, seen.SelTop, seen.SelRight, seen.SelBottom), std::make_tuple(0, 1, 5, 2));
    // Pixel (0, 0) lies outside the region's rows yet keeps the kernel's value. The whole-raster
    // form's output is not clipped back to the region.
    EXPECT_EQ(document.ShownBitmap().Canvas()->Pixel(0, 0), 0x123456u);
    EXPECT_EQ(document.History.ListLines(), (QStringList{"打开", "→整幅"}));
    // The kernel wrote the next slot, so the opening state in slot 0 keeps the original pixels.
    EXPECT_EQ(PixelsOf(document.History.HistoryBitmaps[0]), PixelsOf(picture_));
}

}  // namespace
