// Gradient sharpening and neon through the runner, against the per-pixel rule
// written out plainly: the right-hand and lower neighbours, white outside.
#include "ops/gradient.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <cmath>
#include <random>

namespace {

// The first argument lands in the low byte. PlainRule reads channel 0 from there and passes it
// back first.
constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }

// Sets only the threshold, which the N24 rule compares each channel's gradient with.
OperationArguments Threshold(int threshold)
{
    OperationArguments arguments;
    arguments.GradientThreshold = threshold;
    return arguments;
}

// The result of one pixel as the formulas state it, neon in extended
// precision as 2 x sqrt truncated.
TColor PlainRule(const char* handler, int threshold, const TBitmap& source, int x, int y)
{
    // At the last column or row, q or s lies outside the picture. The expected values of the
    // flat-picture test rely on Pixel returning white there.
    const TCanvas& canvas = *source.Canvas();
    const TColor p = canvas.Pixel(x, y), q = canvas.Pixel(x + 1, y), s = canvas.Pixel(x, y + 1);
    int result[3];
    for (int c = 0; c < 3; ++c) {
        // The differences stay signed, so a falling neighbour counts like a rising one once
        // squared or made absolute.
        const int pc = (p >> (8 * c)) & 0xFF;
        const int dx = int((q >> (8 * c)) & 0xFF) - pc;
        const int dy = int((s >> (8 * c)) & 0xFF) - pc;
        int value;
        // The squares are summed in int and the root is taken in long double, so an exact square
        // such as 25 gives exactly 5 and 2 x 5 truncates to 10.
        if (std::string(handler) == "N36") {
            value = static_cast<int>(2 * std::sqrt(static_cast<long double>(dx * dx + dy * dy)));
        } else {
            // A gradient equal to the threshold is kept. Only a smaller one restores the pixel's
            // own channel: 5 < 10 keeps 250.
            value = std::abs(dx) + std::abs(dy);
            if (value < threshold)
                value = pc;
        }
        // Only an upper cap is needed, because both rules give non-negative values.
        result[c] = std::min(value, 255);
    }
    return Rgb(result[0], result[1], result[2]);
}

// Rewrites only the region's pixels in a copy of the source. It indexes without bounds checks, so
// the caller must clamp the region to the picture first.
std::vector<TColor> PlainResult(const char* handler, int threshold, const TBitmap& source, const TSelection& region)
{
    std::vector<TColor> pixels = PixelsOf(source);
    for (int y = region.SelTop; y <= region.SelBottom; ++y)
        for (int x = region.SelLeft; x <= region.SelRight; ++x)
            pixels[std::size_t(y) * source.Width() + x] = PlainRule(handler, threshold, source, x, y);
    return pixels;
}

// Runs an operation on a picture, within a selection when one is given, and
// returns the result.
std::vector<TColor> Sharpen(const TBitmap& picture, const char* handler, int threshold = 10,
                            std::optional<TSelection> selection = std::nullopt)
{
    // A fresh document for each call keeps the runs independent of one another.
    PictureDocument document;
    document.Fill(picture);
    RunOperation(document, handler, Threshold(threshold), selection);
    return PixelsOf(document.ShownBitmap());
}

void MakeNoisyPicture(TBitmap& picture, int width, int height, unsigned seed)
{
    // A fixed seed makes each picture the same on every run, so failures repeat.
    std::mt19937 random(seed);
    // Mostly small steps, as in photographs, with some jumps of any size.
    int r = 128, g = 128, b = 128;
    MakePicture(picture, width, height, [&](int, int) {
        const auto step = [&](int& c) {
            // In one draw of eight the channel jumps to any level. Otherwise it moves by -10..10
            // from the previous pixel and is clamped to 0..255.
            c = random() % 8 == 0 ? int(random() % 256) : std::clamp(c + int(random() % 21) - 10, 0, 255);
        };
        // The comma operator orders the three steps, so red, green and blue draw from the
        // generator in a fixed sequence.
        step(r), step(g), step(b);
        return Rgb(r, g, b);
    });
}

TEST(Gradient, FlatPictureKeepsItsInsideAndTakesTheWhiteGradientAtTheLastColumnAndRow)
{
    const TColor flat = Rgb(100, 250, 3);
    const TColor edge = Rgb(155, 250, 252);   // 250 keeps its value: gradient 5 < 10
    const TColor corner = Rgb(255, 10, 255);  // 2 x 5 = 10 reaches the threshold
    TBitmap picture;
    MakePicture(picture, 4, 3, [&](int, int) { return flat; });
    // At the corner both neighbours are white: red 155 + 155 caps at 255, green 5 + 5 = 10, and
    // blue 252 + 252 caps at 255.
    const std::vector<TColor> expected = {
        flat, flat, flat, edge,
        flat, flat, flat, edge,
        edge, edge, edge, corner,
    };
    EXPECT_EQ(Sharpen(picture, "N24", 10), expected);

    // Threshold 0: every channel becomes its gradient, so flat areas go black.
    const std::vector<TColor> sharp = {
        0, 0, 0, Rgb(155, 5, 252),
        0, 0, 0, Rgb(155, 5, 252),
        Rgb(155, 5, 252), Rgb(155, 5, 252), Rgb(155, 5, 252), corner,
    };
    // With threshold 0 no gradient falls below it. Inside, every difference is 0, and at the edges
    // the green gradient of 5 replaces 250.
    EXPECT_EQ(Sharpen(picture, "N24", 0), sharp);
}

TEST(Gradient, EachChannelComparesItsOwnGradientWithTheThreshold)
{
    // Pixel (0, 0): right neighbour differs by +6, -3, 0 and the lower one by
    // -4, +7, 0, so the gradients are 10, 10 and 0.
    TBitmap picture;
    const TColor p = Rgb(50, 60, 70);
    MakePicture(picture, 3, 3, [&](int x, int y) {
        if (x == 1 && y == 0)
            return Rgb(56, 57, 70);
        if (x == 0 && y == 1)
            return Rgb(46, 67, 70);
        return p;
    });
    // Blue's gradient is 0, so it keeps its value 70 from threshold 1 upward. Red and green switch
    // back to 50 and 60 only once the threshold passes 10.
    const struct {
        int threshold;
        TColor result;
    } cases[] = {
        {0, Rgb(10, 10, 0)},
        {9, Rgb(10, 10, 70)},
        {10, Rgb(10, 10, 70)},   // equal to the threshold: the gradient
        {11, p},
        {200, p},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        EXPECT_EQ(Sharpen(picture, "N24", c.threshold)[0], c.result);
    }
}

TEST(Neon, TwiceTheGradientLengthTruncated)
{
    // Pixel (0, 0) against its right and lower neighbours, per channel:
    // 3-4-5 gives 10, 1 and 1 give 2 x 1.414 = 2, equal neighbours give 0,
    // and 100 and 100 give 282, capped.
    TBitmap picture;
    MakePicture(picture, 3, 3, [](int x, int y) {
        if (x == 1 && y == 0)
            return Rgb(13, 21, 200);
        if (x == 0 && y == 1)
            return Rgb(14, 21, 200);
        return Rgb(10, 20, 100);
    });
    // Blue: 2 x sqrt(100² + 100²) = 282.8, which truncates to 282 and is capped at 255.
    EXPECT_EQ(Sharpen(picture, "N36")[0], Rgb(10, 2, 255));
    // Falling differences count alike: -3 and -4 give 10 too; -3 and -5
    // give 2 x 5.83 = 11.
    MakePicture(picture, 2, 2, [](int x, int y) {
        if (x == 1 && y == 0)
            return Rgb(10, 9, 10);
        if (x == 0 && y == 1)
            return Rgb(9, 10, 8);
        return Rgb(13, 13, 13);
    });
    EXPECT_EQ(Sharpen(picture, "N36")[0], Rgb(10, 10, 11));
}

TEST(Neon, BlackGoesBlackInsideAndWhiteAtTheLastColumnAndRow)
{
    TBitmap picture;
    // Inside, the gradient of black against black is 0. At the last column and row the white
    // neighbour differs by 255, so 2 x 255 caps at 255 and the pixel turns white.
    MakePicture(picture, 4, 3, [](int, int) { return clBlack; });
    const std::vector<TColor> expected = {
        0, 0, 0, clWhite,
        0, 0, 0, clWhite,
        clWhite, clWhite, clWhite, clWhite,
    };
    EXPECT_EQ(Sharpen(picture, "N36"), expected);
}

TEST(Neon, EveryPairOfDifferencesGivesTheIntegerSquareRootOfFourTimesTheSquares)
{
    // Covers all 511 x 511 pairs of differences that two 8-bit channels can give.
    for (int dx = -255; dx <= 255; ++dx)
        for (int dy = -255; dy <= 255; ++dy) {
            // The sum of squares is at most 2 x 255², which fits int, and the factor 4 is applied
            // in 64 bits.
            const long long four = 4LL * (dx * dx + dy * dy);
            long long root = static_cast<long long>(std::sqrt(static_cast<long double>(four)));
            // These two loops correct any rounding in the floating root, so root ends as the exact
            // integer square root of four.
            while (root * root > four)
                --root;
            while ((root + 1) * (root + 1) <= four)
                ++root;
            // floor(sqrt(4 s)) equals floor(2 sqrt(s)), the truncated neon value, so NeonChannel
            // must match it exactly, capped at 255.
            ASSERT_EQ(NeonChannel(dx, dy), std::min<long long>(root, 255)) << dx << " " << dy;
        }
}

TEST(Gradient, SelectionEdgesUseTheNeighboursOutsideIt)
{
    TBitmap picture;
    MakeVariedPicture(picture, 6, 5);
    // Inclusive bounds: columns 1..3 of rows 1..2 are rewritten, and everything else must stay.
    const TSelection selection{1, 1, 3, 2};
    for (const char* handler : {"N24", "N36"}) {
        SCOPED_TRACE(handler);
        const std::vector<TColor> result = Sharpen(picture, handler, 10, selection);
        EXPECT_EQ(result, PlainResult(handler, 10, picture, selection));
        // The right edge (3, 1) looks at (4, 1), which is outside and kept.
        EXPECT_EQ(result[6 + 3], PlainRule(handler, 10, picture, 3, 1));
        // Index 6 + 4 is row 1, column 4 of the 6-wide picture. It lies outside the selection and
        // must be unchanged.
        EXPECT_EQ(result[6 + 4], picture.ScanLine(1)[4]);
    }
}

TEST(Gradient, TheFastInsideGivesThePlainRuleOnSmallAndLargePictures)
{
    const struct {
        int width, height;
        std::optional<TSelection> selection;
    } pictures[] = {
        {1, 1, {}}, {1, 4, {}}, {5, 1, {}}, {2, 2, {}}, {3, 5, {}}, {7, 3, {}},
        {203, 157, {}}, {203, 157, TSelection{0, 0, 0, 156}}, {203, 157, TSelection{17, 40, 101, 155}},
        {203, 157, TSelection{190, -5, 400, 3}}, {1001, 9, {}},
    };
    // Each picture gets its own seed, so no two sizes share the same noise.
    unsigned seed = 1;
    for (const auto& p : pictures) {
        TBitmap picture;
        MakeNoisyPicture(picture, p.width, p.height, seed++);
        const TSelection whole{0, 0, p.width - 1, p.height - 1};
        // The run is given the selection unclamped, while PlainResult needs it inside the picture:
        // {190, -5, 400, 3} becomes {190, 0, 202, 3}.
        TSelection region = p.selection.value_or(whole);
        region.SelLeft = std::max(region.SelLeft, 0);
        region.SelTop = std::max(region.SelTop, 0);
        region.SelRight = std::min(region.SelRight, p.width - 1);
        region.SelBottom = std::min(region.SelBottom, p.height - 1);
        for (const char* handler : {"N24", "N36"})
            for (int threshold : {0, 10, 37, 200}) {
                SCOPED_TRACE(testing::Message() << p.width << "x" << p.height << " " << handler << " " << threshold);
                EXPECT_EQ(Sharpen(picture, handler, threshold, p.selection),
                          PlainResult(handler, threshold, picture, region));
            }
    }
}

TEST(Gradient, EachRunAddsOneStateWithItsLabel)
{
    TBitmap picture;
    MakeVariedPicture(picture, 3, 2);
    PictureDocument document;
    document.Fill(picture);
    // The runs stack on one document. Each must add exactly one state and leave the current index
    // on it.
    for (const auto& [handler, label] : {std::pair<const char*, QString>{"N24", "Robert梯度锐化"}, {"N36", "霓虹处理"}}) {
        const int before = document.History.ListedStateCount();
        RunOperation(document, handler);
        EXPECT_EQ(document.History.ListedStateCount(), before + 1);
        EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], label);
    }
}

}  // namespace
