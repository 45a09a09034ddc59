// The histograms against a plain count of every pixel, the figures read from
// a histogram, and its CSV form.
#include "ops/binarisation.h"
#include "ops/histogram.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

namespace {

// Counts pixel by pixel through the canvas, as a reader would by hand.
ChannelHistograms PlainCount(const TBitmap& picture, int left, int top, int right, int bottom)
{
    // All four tables start at zero, so an empty or inverted rectangle returns only zeros.
    ChannelHistograms counts = {};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const TColor p = picture.Canvas()->Pixel(x, y);
            // The pixel is fetched before this check. Only the coordinates inside the picture are
            // counted, so rectangles reaching past an edge count just their overlap.
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
                continue;
            // Red is taken from the low byte, green from the middle byte and blue from bits
            // 16..23, with grey given by GreyLevel.
            ++counts[HistogramGrey][GreyLevel(p)];
            ++counts[HistogramRed][p & 0xFF];
            ++counts[HistogramGreen][(p >> 8) & 0xFF];
            ++counts[HistogramBlue][(p >> 16) & 0xFF];
        }
    return counts;
}

}  // namespace

TEST(ChannelHistograms, EqualAPlainCountOfTheRectangleInsideThePicture)
{
    // Wide enough for the partial tables' blocks and their remainders; greys
    // among the colours, which keep their own level.
    TBitmap picture;
    MakePicture(picture, 45, 31, [](int x, int y) {
        const int v = (x * 37 + y * 101) % 256;
        // Every fifth diagonal is grey, so GreyLevel is tested on pixels whose three channels are
        // equal.
        return (x + y) % 5 == 0 ? PackColor(v, v, v) : PackColor(v, (x * y) % 256, (x ^ y) * 9 % 256);
    });
    const TSelection regions[] = {
        {0, 0, 44, 30},       // the whole picture
        {3, 2, 40, 19},       // inside
        {-5, -3, 10, 60},     // reaching past three edges
        {44, 30, 44, 30},     // one pixel
        {10, 10, 9, 20},      // inverted: nothing
        {50, 0, 60, 30},      // beside the picture: nothing
    };
    for (const TSelection& r : regions) {
        SCOPED_TRACE(testing::Message() << r.SelLeft << "," << r.SelTop << "," << r.SelRight << "," << r.SelBottom);
        EXPECT_EQ(CountChannelLevels(picture, r), PlainCount(picture, r.SelLeft, r.SelTop, r.SelRight, r.SelBottom));
    }
}

TEST(ChannelHistograms, AGreyPictureHasTheSameFourRows)
{
    TBitmap picture;
    // Each column is one grey level, so every level appears once in each of the 3 rows.
    MakePicture(picture, 256, 3, [](int x, int) { return PackColor(x, x, x); });
    const ChannelHistograms counts = CountChannelLevels(picture, {0, 0, 255, 2});
    for (int level = 0; level < 256; ++level)
        ASSERT_EQ(counts[HistogramGrey][level], 3u) << level;
    EXPECT_EQ(counts[HistogramRed], counts[HistogramGrey]);
    EXPECT_EQ(counts[HistogramGreen], counts[HistogramGrey]);
    EXPECT_EQ(counts[HistogramBlue], counts[HistogramGrey]);
}

TEST(LevelStatistics, CountMeanDeviationRangeAndMedian)
{
    // Builds a table where each listed level has its count and every other level has zero.
    const auto counts = [](std::initializer_list<std::pair<int, std::uint64_t>> entries) {
        LevelCounts c = {};
        for (const auto& [level, n] : entries)
            c[level] = n;
        return c;
    };
    // The expected deviations are population deviations: for 2, 4 and 9 the mean is 5 and sqrt((9
    // + 1 + 16) / 3) = 2.9439.
    const struct {
        const char* name;
        LevelCounts counts;
        std::uint64_t count;
        double mean, deviation;
        int minimum, maximum, median;
    } cases[] = {
        {"no pixels", counts({}), 0, 0, 0, 0, 0, 0},
        {"one level", counts({{7, 12}}), 12, 7, 0, 7, 7, 7},
        {"two levels, even count: the lower middle", counts({{0, 1}, {10, 1}}), 2, 5, 5, 0, 10, 0},
        {"odd count", counts({{2, 1}, {4, 1}, {9, 1}}), 3, 5, 2.943920288775949, 2, 9, 4},
        {"black and white", counts({{0, 3}, {255, 1}}), 4, 63.75, 110.41823898251593, 0, 255, 0},
        {"the median where half is reached", counts({{1, 2}, {3, 2}, {200, 1}}), 5, 41.6, 79.20505034402794, 1, 200, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelStatistics figures = StatisticsOf(c.counts);
        EXPECT_EQ(figures.Count, c.count);
        EXPECT_NEAR(figures.Mean, c.mean, 1e-9);
        EXPECT_NEAR(figures.StandardDeviation, c.deviation, 1e-9);
        EXPECT_EQ(figures.Minimum, c.minimum);
        EXPECT_EQ(figures.Maximum, c.maximum);
        EXPECT_EQ(figures.Median, c.median);
    }
}

TEST(HistogramCsv, AHeaderThenOneLinePerLevel)
{
    ChannelHistograms histograms = {};
    histograms[HistogramGrey][0] = 5;
    histograms[HistogramRed][1] = 6;
    // 12000000000 exceeds 2^32, so the CSV must print a 64-bit count without wrapping.
    histograms[HistogramBlue][255] = 12000000000ull;   // past 32 bits
    const QStringList lines = HistogramCsv(histograms).split('\n');
    // The text ends with a newline, and split leaves one empty element after it, which gives 1 +
    // 256 + 1 lines.
    ASSERT_EQ(lines.size(), 258);   // the header, 256 levels, and nothing after the last line's end
    EXPECT_EQ(lines[0], "level,grey,red,green,blue");
    // Line n + 1 holds level n, with the columns in the header's order: grey, red, green, blue.
    EXPECT_EQ(lines[1], "0,5,0,0,0");
    EXPECT_EQ(lines[2], "1,0,6,0,0");
    EXPECT_EQ(lines[3], "2,0,0,0,0");
    EXPECT_EQ(lines[256], "255,0,0,0,12000000000");
    EXPECT_EQ(lines[257], "");
}
