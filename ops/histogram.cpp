/*
 * Counts how many pixels of a rectangle, clipped to the picture, have each grey, red, green and
 * blue level, and turns finished counts into summary figures and CSV text. CountChannelLevels
 * takes the rectangle row by row. GreyLevelRow fills each row's grey levels, and AddRow spreads
 * every channel's counts over copies of small 32-bit tables. EmptyInto folds those tables into the
 * 64-bit result before a band could overflow them, and once more at the end. StatisticsOf and
 * HistogramCsv only read the counts.
 */
#include "ops/histogram.h"

#include "ops/binarisation.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each channel's counts go to copies of its table in turn, so that
// neighbouring pixels of one level do not wait for each other's additions;
// 32-bit entries keep all of them in the first-level cache and are emptied
// into the 64-bit counts every band. Two copies, and one channel at a time
// over a row, measured fastest (bench/histogram_bench).
constexpr int TableCopies = 2;
using ChannelTables = std::uint32_t[TableCopies][256];
using CountTables = ChannelTables[HistogramChannelCount];
// A band adds at most this many to one entry of one table.
constexpr std::int64_t BandPixels = std::int64_t(1) << 30;

template <class Level>
void AddChannel(int count, ChannelTables& tables, const Level& level)
{
    int i = 0;
    for (; i + TableCopies <= count; i += TableCopies)
        for (int k = 0; k < TableCopies; ++k)
            ++tables[k][level(i + k)];
    // Pixels left over when count is not a multiple of the copies all go to copy 0; with count 5,
    // pixels 0 and 2 went to copy 0 and pixels 1 and 3 to copy 1, and pixel 4 goes to copy 0 here.
    for (; i < count; ++i)
        ++tables[0][level(i)];
}

void AddRow(const TColor* pixels, const std::uint8_t* greys, int count, CountTables& tables)
{
    AddChannel(count, tables[HistogramGrey], [greys](int i) { return greys[i]; });
    AddChannel(count, tables[HistogramRed], [pixels](int i) { return pixels[i] & 0xFF; });
    AddChannel(count, tables[HistogramGreen], [pixels](int i) { return (pixels[i] >> 8) & 0xFF; });
    AddChannel(count, tables[HistogramBlue], [pixels](int i) { return (pixels[i] >> 16) & 0xFF; });
}

void EmptyInto(CountTables& tables, ChannelHistograms& histograms)
{
    for (int k = 0; k < TableCopies; ++k)
        for (int channel = 0; channel < HistogramChannelCount; ++channel)
            for (int level = 0; level < 256; ++level)
                histograms[channel][level] += tables[channel][k][level];
    // Zeroes all 2048 entries so the next band counts from nothing.
    std::fill(&tables[0][0][0], &tables[0][0][0] + sizeof(CountTables) / sizeof(std::uint32_t), 0u);
}

}  // namespace

ChannelHistograms CountChannelLevels(const TBitmap& picture, const TSelection& region)
{
    ChannelHistograms histograms = {};
    // The bounds are inclusive; clipping lets a rectangle that reaches past the picture's edges
    // count just the part inside.
    const int x0 = std::max(region.SelLeft, 0), x1 = std::min(region.SelRight, picture.Width() - 1);
    const int y0 = std::max(region.SelTop, 0), y1 = std::min(region.SelBottom, picture.Height() - 1);
    if (x0 > x1 || y0 > y1)
        return histograms;
    const int span = x1 - x0 + 1;
    std::vector<std::uint8_t> greys(span);
    CountTables tables = {};
    std::int64_t inBand = 0;
    for (int y = y0; y <= y1; ++y) {
        // Empties the tables before any row that would take the band over 2^30 pixels, so no
        // 32-bit entry can overflow however large the picture is.
        if (inBand + span > BandPixels) {
            EmptyInto(tables, histograms);
            inBand = 0;
        }
        const TColor* row = picture.ScanLine(y) + x0;
        GreyLevelRow(row, greys.data(), span);
        AddRow(row, greys.data(), span, tables);
        inBand += span;
    }
    // The last band is still in the tables and needs folding in too.
    EmptyInto(tables, histograms);
    return histograms;
}

LevelStatistics StatisticsOf(const LevelCounts& counts)
{
    LevelStatistics figures;
    long double sum = 0, squares = 0;
    for (int level = 0; level < 256; ++level) {
        const std::uint64_t n = counts[level];
        if (n == 0)
            continue;
        if (figures.Count == 0)
            figures.Minimum = level;
        figures.Maximum = level;
        figures.Count += n;
        sum += static_cast<long double>(n) * level;
        squares += static_cast<long double>(n) * level * level;
    }
    if (figures.Count == 0)
        return figures;
    const long double mean = sum / figures.Count;
    figures.Mean = static_cast<double>(mean);
    // Population variance, as the mean of the squares minus the squared mean; rounding can leave
    // it a hair below 0, hence the floor at 0 before the root.
    figures.StandardDeviation = static_cast<double>(std::sqrt(std::max(squares / figures.Count - mean * mean, 0.0L)));
    // A count of 4 gives half 2, so the median is the lower of the two middle levels; a count of 5
    // gives half 3, the middle one.
    const std::uint64_t half = (figures.Count + 1) / 2;
    std::uint64_t below = 0;
    for (int level = 0; level < 256; ++level) {
        below += counts[level];
        if (below >= half) {
            figures.Median = level;
            break;
        }
    }
    return figures;
}

QString HistogramCsv(const ChannelHistograms& histograms)
{
    QString text;
    QTextStream csv(&text);
    csv << "level,grey,red,green,blue\n";
    for (int level = 0; level < 256; ++level) {
        csv << level;
        for (const LevelCounts& counts : histograms)
            csv << ',' << static_cast<qulonglong>(counts[level]);
        csv << '\n';
    }
    csv.flush();
    return text;
}
