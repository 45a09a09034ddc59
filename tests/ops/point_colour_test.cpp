// The seven point colour operations on pixel tables, run through the
// operation runner and the history ring of a document without windows.
#include "ops/point_colour.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <random>

namespace {

// Packs the three channels into one TColor; every table below uses this helper for its expected
// values.
constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }

using Steps = std::function<void(PictureDocument&)>;

// One run of the operation of a menu item.
Steps Op(const char* handler, const OperationArguments& arguments = {})
{
    // The closure copies both the handler pointer and the arguments, so a Steps value still works
    // after the temporary arguments given to Op are gone.
    return [handler, arguments](PictureDocument& d) { RunOperation(d, handler, arguments); };
}

class PointColour : public ::testing::Test {
protected:
    // Runs operations on a one-row picture of the given pixels and returns
    // the result row.
    std::vector<TColor> Run(const std::vector<TColor>& pixels, const Steps& steps)
    {
        TBitmap picture;
        // The picture is a single row, so the generator ignores y and takes pixel x straight from
        // the list.
        MakePicture(picture, static_cast<int>(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
        PictureDocument document;
        document.Fill(picture);
        // Steps may run several operations in turn (see the double invert below), and each one
        // acts on what the previous left shown.
        steps(document);
        // Reads back the bitmap the document shows after all steps, not the source picture passed
        // to Fill.
        return PixelsOf(document.ShownBitmap());
    }
    static std::vector<TColor> AllGreys()
    {
        // Builds 256 pixels with equal channels, from 0 to 255, so an identity can be checked over
        // every grey level.
        std::vector<TColor> greys;
        for (int v = 0; v < 256; ++v)
            greys.push_back(Rgb(v, v, v));
        return greys;
    }
};

TEST_F(PointColour, PixelTables)
{
    struct Case {
        const char* name;
        Steps operation;
        std::vector<TColor> in, out;
    };
    // Worked values: max of (10,200,30) is 200; average of (255,255,254) is 254.67, truncated to
    // 254; the yiq case gives 85 for (178,47,45) and 254 for white; contrast 1.5, -255 gives 171
    // to 1.5, truncated to 1, and 100 to -105, clamped to 0; brightness +20 takes 240 to 260,
    // clamped to 255; weights (-0.5,1,0.5) give -127.5 for pure red, clamped to 0, and 25 for
    // (10,30,0).
    const Case cases[] = {
        {"max", Op("N10"),
         {Rgb(10, 200, 30), Rgb(0, 0, 0), Rgb(255, 1, 2), Rgb(3, 4, 250)},
         {Rgb(200, 200, 200), 0, Rgb(255, 255, 255), Rgb(250, 250, 250)}},
        {"average", Op("N11"),
         {Rgb(255, 255, 254), Rgb(1, 1, 0), Rgb(0, 0, 2), Rgb(255, 255, 255)},
         {Rgb(254, 254, 254), 0, 0, Rgb(255, 255, 255)}},
        {"yiq", Op("N41"),
         {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(178, 47, 45), Rgb(1, 1, 1)},
         {Rgb(254, 254, 254), 0, Rgb(85, 85, 85), 0}},
        {"contrast a=10", Op("N14", Linear(10.0f, 0)),
         {Rgb(26, 25, 0), Rgb(255, 24, 1)},
         {Rgb(255, 250, 0), Rgb(255, 240, 10)}},
        {"contrast a=1.5 b=-255", Op("N14", Linear(1.5f, -255)),
         {Rgb(170, 171, 255), Rgb(0, 200, 100)},
         {Rgb(0, 1, 127), Rgb(0, 45, 0)}},
        {"contrast a=0.5 b=3 truncates", Op("N14", Linear(0.5f, 3)),
         {Rgb(1, 3, 255)},
         {Rgb(3, 4, 130)}},
        {"brightness +255", Op("N21", Linear(1.0f, 255)),
         {Rgb(0, 10, 255), Rgb(1, 2, 3)},
         {Rgb(255, 255, 255), Rgb(255, 255, 255)}},
        {"brightness -255", Op("N21", Linear(1.0f, -255)),
         {Rgb(0, 10, 255), Rgb(254, 2, 3)},
         {0, 0}},
        {"brightness +20", Op("N21", Linear(1.0f, 20)),
         {Rgb(0, 240, 235)},
         {Rgb(20, 255, 255)}},
        {"invert", Op("N31"),
         {Rgb(0, 10, 255), Rgb(128, 127, 1)},
         {Rgb(255, 245, 0), Rgb(127, 128, 254)}},
        {"weighted clamps above 255", Op("N12", GreyWeights(0.5f, 0.5f, 0.01f)),
         {Rgb(255, 255, 255), Rgb(100, 100, 100)},
         {Rgb(255, 255, 255), Rgb(100, 100, 100)}},   // 0.01f is a hair below 0.01
        {"weighted clamps below 0", Op("N12", GreyWeights(-0.5f, 1.0f, 0.5f)),
         {Rgb(255, 0, 0), Rgb(10, 30, 0)},
         {0, Rgb(25, 25, 25)}},
    };
    for (const Case& c : cases) {
        // Names the failing case in the assertion output, because the cases share one EXPECT line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.in, c.operation), c.out);
    }
}

TEST_F(PointColour, IdentitiesOverEveryGrey)
{
    const std::vector<TColor> greys = AllGreys();
    // The weights sum to one, so each grey v should come back as v for all 256 levels, with no
    // loss from truncation.
    EXPECT_EQ(Run(greys, Op("N12", GreyWeights(0.30f, 0.30f, 0.40f))), greys);
    EXPECT_EQ(Run(greys, Op("N14", Linear(1.0f, 0))), greys);
    // Inverting twice must return every grey exactly; both runs act on the same document.
    EXPECT_EQ(Run(greys, [](PictureDocument& d) { RunOperation(d, "N31"); RunOperation(d, "N31"); }), greys);
    EXPECT_EQ(Run(greys, Op("N10")), greys);
}

TEST(PointColourRuns, EveryRunAddsOneLabelledStateEvenWhenNothingChanges)
{
    TBitmap picture;
    MakeVariedPicture(picture, 3, 3);
    PictureDocument document;
    document.Fill(picture);
    const std::pair<const char*, QString> labelled[] = {
        {"N21", "调整亮度"},     {"N10", "最大值灰化"}, {"N11", "平均值灰化"}, {"N12", "加权平均灰化"},
        {"N41", "色彩系统灰化"}, {"N14", "调整对比度"}, {"N31", "图像反相"},
    };
    // Each handler runs with default arguments on the same document, one after another, so the
    // count grows from the state left by the previous run.
    for (const auto& [handler, label] : labelled) {
        const int before = document.History.ListedStateCount();
        RunOperation(document, handler);
        // A state must be added even if the operation leaves the pixels as they were.
        EXPECT_EQ(document.History.ListedStateCount(), before + 1);
        // The label is read at HistoryCurrent, so the newest state must also be the current one.
        EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], label);
    }
}

// Every kind, with and without a selection, then undone and redone: pixels
// outside the selection never change, those inside get the kernel's value,
// and undo and redo bring back each state exactly.
TEST(PointColourRuns, EveryKindWithAndWithoutASelectionUndoneAndRedone)
{
    TBitmap picture;
    MakeVariedPicture(picture, 9, 7);
    const std::pair<const char*, OperationArguments> runs[] = {
        {"N10", {}}, {"N11", {}}, {"N12", GreyWeights(0.2f, 0.5f, 0.3f)}, {"N41", {}},
        {"N14", Linear(1.3f, -7)}, {"N21", Linear(1.0f, 40)}, {"N31", {}},
    };
    // The first pass has no selection; the second uses a rectangle that the check below treats as
    // inclusive, x from 2 to 6 and y from 1 to 4.
    const std::optional<TSelection> selections[] = {std::nullopt, TSelection{2, 1, 6, 4}};
    for (const std::optional<TSelection>& selection : selections) {
        PictureDocument document;
        document.Fill(picture);
        // states[0] is the source, so after seven runs the list holds eight states for undo and
        // redo to compare against.
        std::vector<std::vector<TColor>> states{PixelsOf(picture)};
        for (const auto& [handler, arguments] : runs) {
            SCOPED_TRACE(handler);
            const std::vector<TColor> before = PixelsOf(document.ShownBitmap());
            RunOperation(document, handler, arguments, selection);
            // The kernel on its own, applied to every pixel of the source.
            std::vector<TColor> everywhere(before.size());
            // Span(arguments) gives a callable over a run of pixels; here it covers the whole
            // 63-pixel picture as one span, giving the value each pixel would take inside the
            // selection.
            Operation(handler).Span(arguments)(before.data(), everywhere.data(), static_cast<int>(before.size()));
            const std::vector<TColor> after = PixelsOf(document.ShownBitmap());
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x) {
                    // With no selection every pixel counts as inside, so the whole picture must
                    // equal the kernel's output.
                    const bool inside = !selection || (x >= 2 && x <= 6 && y >= 1 && y <= 4);
                    ASSERT_EQ(after[y * 9 + x], inside ? everywhere[y * 9 + x] : before[y * 9 + x])
                        << x << "," << y;
                }
            states.push_back(after);
        }
        // Seven operations on a new document: eight states, all kept.
        for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
            ASSERT_TRUE(document.Undo());
            EXPECT_EQ(PixelsOf(document.ShownBitmap()), states[i]);
        }
        // At the opened state nothing is left to undo, so Undo reports false.
        EXPECT_FALSE(document.Undo());
        // Redo walks forward from states[1] to states[7], then a further Redo fails.
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(document.Redo());
            EXPECT_EQ(PixelsOf(document.ShownBitmap()), states[i]);
        }
        EXPECT_FALSE(document.Redo());
    }
}

// The weighted grey's exact integer form against the formula in extended
// arithmetic, over many weight sets and colours, including sets whose
// magnitudes are too far apart for the integer form.
TEST(WeightedGrey, FastArithmeticEqualsExtendedArithmetic)
{
    const float weightSets[][3] = {
        {0.30f, 0.30f, 0.40f}, {0.33f, 0.33f, 0.33f}, {0.299f, 0.587f, 0.114f}, {0.5f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.01f},   {-0.25f, 0.75f, 0.5f}, {1.7f, -0.35f, -0.34f},  {0.999f, 0.0001f, 0.0009f},
        {1e-20f, 0.5f, 0.5f},  {3e7f, -3e7f, 1.0f},   {1.0f, 1e-6f, 0.0f}, {0.7f, 0.3f, 3e-7f},   {0.0f, 0.0f, 0.0f},       {1e-40f, 0.0f, 1.0f},
    };
    // A fixed seed makes the random colours the same on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (const auto& w : weightSets) {
        const PointColourKernel kernel(WeightedGrey, GreyWeights(w[0], w[1], w[2]));
        for (int i = 0; i < 200000; ++i) {
            // The first 256 colours are all the greys; the rest are random values masked with
            // ColorMask.
            const TColor colour = i < 256 ? PackColor(i, i, i) : random() & ColorMask;
            TColor result = 0;
            kernel.Apply(&colour, &result, 1);
            const long double sum = RedOf(colour) * static_cast<long double>(w[0])
                                    + GreenOf(colour) * static_cast<long double>(w[1])
                                    + BlueOf(colour) * static_cast<long double>(w[2]);
            // Bounding the sum at ±1000 keeps the cast in range for weights like 3e7 and cannot
            // change the answer, because anything past 255 or below 0 is clamped next; the cast
            // truncates toward zero, so -0.7 becomes 0.
            const long long truncated = sum >= 1000 ? 1000 : sum <= -1000 ? -1000 : static_cast<long long>(sum);
            const int expected = static_cast<int>(std::clamp<long long>(truncated, 0, 255));
            ASSERT_EQ(result, PackColor(expected, expected, expected))
                << w[0] << " " << w[1] << " " << w[2] << " colour " << std::hex << colour;
        }
    }
    // A weight of 1e-20 beside 0.3 and 0.4 puts this kernel on the non-integer path, so the loop
    // above also covers both forms.
    EXPECT_FALSE(PointColourKernel(WeightedGrey, GreyWeights(1e-20f, 0.3f, 0.4f)).UsesIntegerArithmetic());
    // Empty arguments, meaning the default weights, stay on the integer path.
    EXPECT_TRUE(PointColourKernel(WeightedGrey, OperationArguments{}).UsesIntegerArithmetic());
}

}  // namespace

namespace {

// The contrast's integer form, and the tables it leaves to factors outside
// it, against c x a + b in extended arithmetic, truncated and clamped, for
// every channel value in every channel.
TEST(Contrast, EveryChannelValueEqualsExtendedArithmetic)
{
    std::vector<float> factors = {0.0f, 1.0f, 10.0f, 1.5f, 0.5f, 2.0f, 4.0f, 1e-9f, 1e-30f, 3e-5f, 0.999999f,
                                  255.0f, 256.0f, 1000.5f, 65535.5f, 65536.0f, 1e7f, -0.5f, -3.0f};
    for (int p = -9; p <= 100; ++p)   // every value the dialog's up-down shows
        factors.push_back(static_cast<float>(1 + 0.1L * p));
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i)
        factors.push_back(std::uniform_real_distribution<float>(0.0f, 10.0f)(random));
    // Offsets far past ±255, up to 1<<30, check that large shifts still saturate at 0 or 255.
    const int offsets[] = {-255, -100, -20, -1, 0, 1, 3, 128, 255, -(1 << 24), (1 << 24) + 1, 1 << 30};
    std::vector<TColor> pixels;
    for (int v = 0; v < 256; ++v)
        pixels.push_back(PackColor(v, 255 - v, (v * 91) % 256));
    std::vector<TColor> result(pixels.size());
    for (float a : factors)
        for (int b : offsets) {
            const PointColourKernel kernel(Contrast, Linear(a, b));
            kernel.Apply(pixels.data(), result.data(), static_cast<int>(pixels.size()));
            const auto expected = [a, b](int c) {
                const long double value = static_cast<long double>(c) * a + static_cast<long double>(b);
                // Truncates only positive values: for example a=1.5 and b=-255 take c=171 to 1.5,
                // which gives 1, while any value at or below 0 gives 0 and any at or above 255
                // gives 255.
                return value >= 255 ? 255 : value > 0 ? static_cast<int>(value) : 0;
            };
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const TColor p = pixels[i];
                ASSERT_EQ(result[i], PackColor(expected(RedOf(p)), expected(GreenOf(p)), expected(BlueOf(p))))
                    << "a " << a << " b " << b << " pixel " << i;
            }
        }
    // A positive factor with a negative offset keeps the integer form, while a negative factor at
    // 234 does not.
    EXPECT_TRUE(PointColourKernel(Contrast, Linear(1.3f, -20)).UsesIntegerArithmetic());
    EXPECT_FALSE(PointColourKernel(Contrast, Linear(-0.5f, 0)).UsesIntegerArithmetic());
}

}  // namespace
