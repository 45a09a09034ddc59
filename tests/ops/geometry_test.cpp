// Rotation by 180 degrees, the two flips, and clearing.
#include "ops/geometry.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

namespace {

// The picture moved by the plain per-pixel rule of a geometry kind.
std::vector<TColor> Moved(const TBitmap& picture, int kind)
{
    // Builds the expected result by writing each source pixel to its target index, so every cell
    // of the row-major output is filled once for each of the three kinds.
    const int w = picture.Width();
    const int h = picture.Height();
    std::vector<TColor> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only FlipVertical keeps the column. FlipHorizontal and Rotate180 mirror it, so with
            // w = 7 the pixel at x = 0 lands at x = 6.
            const int tx = kind == FlipVertical ? x : w - 1 - x;
            // Only FlipHorizontal keeps the row. Rotate180 mirrors both coordinates, which is why
            // it equals the two flips done one after the other.
            const int ty = kind == FlipHorizontal ? y : h - 1 - y;
            out[static_cast<std::size_t>(ty) * w + tx] = picture.Canvas()->Pixel(x, y);
        }
    return out;
}

// Pairs a handler name with the kind that Moved mirrors by and with the history label its run must
// leave.
struct Kind {
    const char* handler;
    int kind;
    const char* label;
};
const Kind kinds[] = {{"N1801", Rotate180, "180°旋转"}, {"N56", FlipHorizontal, "水平翻转"}, {"N57", FlipVertical, "垂直翻转"}};

TEST(Geometry, EveryKindMovesEachPixelToItsTargetOnSmallOddAndLargerPictures)
{
    // The 1 x 1, single-row and single-column sizes make some kinds leave the picture as it is,
    // and the odd sizes keep a middle row or column in place.
    for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(7, 1), QSize(3, 5), QSize(17, 13), QSize(301, 203)}) {
        TBitmap picture;
        MakeVariedPicture(picture, size.width(), size.height());
        for (const Kind& k : kinds) {
            // A fresh document for each kind makes every run start from the original, so its own
            // state sits at history index 1.
            PictureDocument document;
            document.Fill(picture);
            RunOperation(document, k.handler);
            EXPECT_EQ(PixelsOf(document.ShownBitmap()), Moved(picture, k.kind)) << k.handler << " " << size.width()
                                                                                << "x" << size.height();
            EXPECT_EQ(document.History.HistoryLabels[1], k.label);
        }
    }
}

TEST(Geometry, TwiceGivesThePictureBackInTwoHistorySteps)
{
    TBitmap picture;
    MakeVariedPicture(picture, 40, 27);
    for (const Kind& k : kinds) {
        PictureDocument document;
        document.Fill(picture);
        RunOperation(document, k.handler);
        RunOperation(document, k.handler);
        EXPECT_EQ(PixelsOf(document.ShownBitmap()), PixelsOf(picture)) << k.handler;
        // Each kind undoes itself, and the history then holds the filled state plus one state per
        // run, three in all.
        EXPECT_EQ(document.History.ListedStateCount(), 3);
    }
}

TEST(Geometry, HorizontalThenVerticalFlipEqualsTheRotation)
{
    TBitmap picture;
    MakeVariedPicture(picture, 33, 18);
    PictureDocument flipped, rotated;
    flipped.Fill(picture);
    rotated.Fill(picture);
    RunOperation(flipped, "N56");
    RunOperation(flipped, "N57");
    RunOperation(rotated, "N1801");
    EXPECT_EQ(PixelsOf(flipped.ShownBitmap()), PixelsOf(rotated.ShownBitmap()));
}

TEST(Geometry, ASelectionDoesNotConfineItAndKeepsItsPlace)
{
    TBitmap picture;
    MakeVariedPicture(picture, 20, 10);
    PictureDocument document;
    document.Fill(picture);
    // The selection 2..5 by 3..6 is handed to the run, yet the whole picture is flipped and the
    // returned selection keeps its coordinates.
    const TSelection after = RunOperation(document, "N56", {}, TSelection{2, 3, 5, 6});
    EXPECT_EQ(PixelsOf(document.ShownBitmap()), Moved(picture, FlipHorizontal));
    EXPECT_EQ(after.SelLeft, 2);
    EXPECT_EQ(after.SelTop, 3);
    EXPECT_EQ(after.SelRight, 5);
    EXPECT_EQ(after.SelBottom, 6);
}

TEST(Geometry, ProgressStepsOverEveryPixelLikeAnyOperation)
{
    struct Steps : OperationListener {
        int steps = 0;
        void ProgressStep() override { ++steps; }
    } steps;
    TBitmap picture;
    MakeVariedPicture(picture, 101, 51);
    PictureDocument document;
    document.Fill(picture);
    // 101 x 51 = 5151 pixels with a step of 100 give (5151 - 1) / 100 = 51 advances after the
    // first, 52 in all.
    RunOperation(document, "N57", {}, std::nullopt, &steps);
    // One advance from the frame, then one each time the counter has
    // reached the step of (100 x 50) / 50 over the 101 x 51 pixels visited.
    EXPECT_EQ(steps.steps, 1 + (101 * 51 - 1) / 100);
}

// Sets only the colour that the clearing handlers fill with; every other argument keeps its
// default.
OperationArguments ClearTo(TColor colour)
{
    OperationArguments arguments;
    arguments.ClearColour = colour;
    return arguments;
}

TEST(Clearing, DeleteFillsTheSelectionWithTheBackgroundColourAndKeepsTheRest)
{
    TBitmap picture;
    MakeVariedPicture(picture, 12, 9);
    PictureDocument document;
    document.Fill(picture);
    // The selection is inclusive on all four sides: columns 2..6 and rows 3..5, 15 pixels.
    RunOperation(document, "N50", ClearTo(0x123456), TSelection{2, 3, 6, 5});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x <= 6 && y >= 3 && y <= 5;
            EXPECT_EQ(document.ShownBitmap().Canvas()->Pixel(x, y),
                      inside ? 0x123456u : picture.Canvas()->Pixel(x, y))
                << x << "," << y;
        }
    EXPECT_EQ(document.History.HistoryLabels[1], "清除图像");
}

TEST(Clearing, ClearingTheWholePictureIgnoresTheSelection)
{
    TBitmap picture;
    MakeVariedPicture(picture, 12, 9);
    PictureDocument document;
    document.Fill(picture);
    // N52 fills all 12 x 9 = 108 pixels even though the same selection is passed as in the test
    // above.
    RunOperation(document, "N52", ClearTo(clBlack), TSelection{2, 3, 6, 5});
    EXPECT_EQ(PixelsOf(document.ShownBitmap()), std::vector<TColor>(12 * 9, clBlack));
    EXPECT_EQ(document.History.HistoryLabels[1], "清除图像");
}

TEST(Clearing, TheWholePictureCountsItsProgressOverWidthTimesHeight)
{
    struct Steps : OperationListener {
        int steps = 0;
        void ProgressStep() override { ++steps; }
    } steps;
    TBitmap picture;
    // 100 x 50 = 5000 pixels give 1 + 4999 / 100 = 50 progress steps.
    MakeVariedPicture(picture, 100, 50);
    PictureDocument document;
    document.Fill(picture);
    RunOperation(document, "N52", ClearTo(clWhite), std::nullopt, &steps);
    // The frame's advance, then one every (100 x 50) / 50 = 100 pixels; the
    // frame's own step, (99 x 49) / 50, would give 52.
    EXPECT_EQ(steps.steps, 1 + (100 * 50 - 1) / 100);
}

}  // namespace
