// The seven point colour operations on pixel tables, inside the frame.
#include "ops/point_colour.h"
#include "ops/point_colour_kernel.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <random>

namespace {

constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }

class PointColour : public DocumentFixture {
protected:
    // Runs an operation on a one-row picture of the given pixels and
    // returns the result row.
    std::vector<TColor> Run(const std::vector<TColor>& pixels, const std::function<void(TForm2&)>& operation)
    {
        TBitmap picture;
        MakePicture(picture, static_cast<int>(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
        TForm2& document = OpenDocument(picture);
        operation(document);
        return PixelsOf(document.ShownBitmap());
    }
    static std::vector<TColor> AllGreys()
    {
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
        std::function<void(TForm2&)> operation;
        std::vector<TColor> in, out;
    };
    const Case cases[] = {
        {"max", [](TForm2& d) { d.ApplyMaxGrey(); },
         {Rgb(10, 200, 30), Rgb(0, 0, 0), Rgb(255, 1, 2), Rgb(3, 4, 250)},
         {Rgb(200, 200, 200), 0, Rgb(255, 255, 255), Rgb(250, 250, 250)}},
        {"average", [](TForm2& d) { d.ApplyAverageGrey(); },
         {Rgb(255, 255, 254), Rgb(1, 1, 0), Rgb(0, 0, 2), Rgb(255, 255, 255)},
         {Rgb(254, 254, 254), 0, 0, Rgb(255, 255, 255)}},
        {"yiq", [](TForm2& d) { d.ApplyYiqGrey(); },
         {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(178, 47, 45), Rgb(1, 1, 1)},
         {Rgb(254, 254, 254), 0, Rgb(85, 85, 85), 0}},
        {"contrast a=10", [](TForm2& d) { d.ApplyContrast(10.0f, 0); },
         {Rgb(26, 25, 0), Rgb(255, 24, 1)},
         {Rgb(255, 250, 0), Rgb(255, 240, 10)}},
        {"contrast a=1.5 b=-255", [](TForm2& d) { d.ApplyContrast(1.5f, -255); },
         {Rgb(170, 171, 255), Rgb(0, 200, 100)},
         {Rgb(0, 1, 127), Rgb(0, 45, 0)}},
        {"contrast a=0.5 b=3 truncates", [](TForm2& d) { d.ApplyContrast(0.5f, 3); },
         {Rgb(1, 3, 255)},
         {Rgb(3, 4, 130)}},
        {"brightness +255", [](TForm2& d) { d.ApplyBrightness(255); },
         {Rgb(0, 10, 255), Rgb(1, 2, 3)},
         {Rgb(255, 255, 255), Rgb(255, 255, 255)}},
        {"brightness -255", [](TForm2& d) { d.ApplyBrightness(-255); },
         {Rgb(0, 10, 255), Rgb(254, 2, 3)},
         {0, 0}},
        {"brightness +20", [](TForm2& d) { d.ApplyBrightness(20); },
         {Rgb(0, 240, 235)},
         {Rgb(20, 255, 255)}},
        {"invert", [](TForm2& d) { d.ApplyInvert(); },
         {Rgb(0, 10, 255), Rgb(128, 127, 1)},
         {Rgb(255, 245, 0), Rgb(127, 128, 254)}},
        {"weighted clamps above 255", [](TForm2& d) { d.ApplyWeightedGrey(0.5f, 0.5f, 0.01f); },
         {Rgb(255, 255, 255), Rgb(100, 100, 100)},
         {Rgb(255, 255, 255), Rgb(100, 100, 100)}},   // 0.01f is a hair below 0.01
        {"weighted clamps below 0", [](TForm2& d) { d.ApplyWeightedGrey(-0.5f, 1.0f, 0.5f); },
         {Rgb(255, 0, 0), Rgb(10, 30, 0)},
         {0, Rgb(25, 25, 25)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.in, c.operation), c.out);
    }
}

TEST_F(PointColour, IdentitiesOverEveryGrey)
{
    const std::vector<TColor> greys = AllGreys();
    EXPECT_EQ(Run(greys, [](TForm2& d) { d.ApplyWeightedGrey(0.30f, 0.30f, 0.40f); }), greys);
    EXPECT_EQ(Run(greys, [](TForm2& d) { d.ApplyContrast(1.0f, 0); }), greys);
    EXPECT_EQ(Run(greys, [](TForm2& d) { d.ApplyInvert(); d.ApplyInvert(); }), greys);
    EXPECT_EQ(Run(greys, [](TForm2& d) { d.ApplyMaxGrey(); }), greys);
}

TEST_F(PointColour, EveryRunAddsOneEntryEvenWhenNothingChanges)
{
    TBitmap picture;
    MakeVariedPicture(picture, 3, 3);
    TForm2& document = OpenDocument(picture);
    document.ApplyBrightness(0);
    EXPECT_EQ(HistoryLines(), (QStringList{"打开", "→调整亮度"}));
    const std::pair<std::function<void(TForm2&)>, QString> labelled[] = {
        {[](TForm2& d) { d.ApplyMaxGrey(); }, "最大值灰化"},
        {[](TForm2& d) { d.ApplyAverageGrey(); }, "平均值灰化"},
        {[](TForm2& d) { d.ApplyWeightedGrey(0.3f, 0.3f, 0.4f); }, "加权平均灰化"},
        {[](TForm2& d) { d.ApplyYiqGrey(); }, "色彩系统灰化"},
        {[](TForm2& d) { d.ApplyContrast(2.0f, 1); }, "调整对比度"},
        {[](TForm2& d) { d.ApplyInvert(); }, "图像反相"},
    };
    for (const auto& [operation, label] : labelled) {
        operation(document);
        EXPECT_EQ(document.HistoryLabels[document.HistoryCurrent], label);
    }
}

TEST_F(PointColour, AOnePixelSelectionChangesThatPixelOnly)
{
    TBitmap picture;
    MakeVariedPicture(picture, 5, 4);
    TForm2& document = OpenDocument(picture);
    CurrentTool = ToolSelect;
    Selection = {3, 2, 3, 2};
    document.ApplyInvert();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const TColor before = picture.Canvas()->Pixel(x, y);
            EXPECT_EQ(document.ShownBitmap().Canvas()->Pixel(x, y), x == 3 && y == 2 ? before ^ 0xFFFFFF : before);
        }
}

// The weighted grey's fast double arithmetic against the formula in extended
// arithmetic, over many weight sets and colours, including sets whose
// magnitudes are too far apart for doubles.
TEST(WeightedGrey, FastArithmeticEqualsExtendedArithmetic)
{
    const float weightSets[][3] = {
        {0.30f, 0.30f, 0.40f}, {0.33f, 0.33f, 0.33f}, {0.299f, 0.587f, 0.114f}, {0.5f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.01f},   {-0.25f, 0.75f, 0.5f}, {1.7f, -0.35f, -0.34f},  {0.999f, 0.0001f, 0.0009f},
        {1e-20f, 0.5f, 0.5f},  {3e7f, -3e7f, 1.0f},   {1.0f, 1e-6f, 0.0f}, {0.7f, 0.3f, 3e-7f},   {0.0f, 0.0f, 0.0f},       {1e-40f, 0.0f, 1.0f},
    };
    std::mt19937 random(7);
    for (const auto& w : weightSets) {
        PointColourParameters parameters;
        parameters.Wr = w[0];
        parameters.Wg = w[1];
        parameters.Wb = w[2];
        const PointColourKernel kernel(WeightedGrey, parameters);
        for (int i = 0; i < 200000; ++i) {
            const TColor colour = i < 256 ? PackColor(i, i, i) : random() & ColorMask;
            TColor result = 0;
            kernel.Apply(&colour, &result, 1);
            const long double sum = RedOf(colour) * static_cast<long double>(w[0])
                                    + GreenOf(colour) * static_cast<long double>(w[1])
                                    + BlueOf(colour) * static_cast<long double>(w[2]);
            const long long truncated = sum >= 1000 ? 1000 : sum <= -1000 ? -1000 : static_cast<long long>(sum);
            const int expected = static_cast<int>(std::clamp<long long>(truncated, 0, 255));
            ASSERT_EQ(result, PackColor(expected, expected, expected))
                << w[0] << " " << w[1] << " " << w[2] << " colour " << std::hex << colour;
        }
    }
    PointColourParameters far;
    far.Wr = 1e-20f;
    EXPECT_FALSE(PointColourKernel(WeightedGrey, far).UsesDoubleArithmetic());
    EXPECT_TRUE(PointColourKernel(WeightedGrey, PointColourParameters{}).UsesDoubleArithmetic());
}

}  // namespace
