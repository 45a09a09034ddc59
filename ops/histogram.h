#pragma once
// The histograms of a picture: for each level 0..255, how many pixels of a
// rectangle have it as their grey level (the binarisation's: a grey keeps
// its level, any other colour takes its colour-system luminance), as their
// red, as their green and as their blue; and the figures a histogram is
// read by.
#include "ops/operation.h"

#include <QString>
#include <array>
#include <cstdint>

enum HistogramChannel { HistogramGrey = 0, HistogramRed = 1, HistogramGreen = 2, HistogramBlue = 3 };
constexpr int HistogramChannelCount = 4;

using LevelCounts = std::array<std::uint64_t, 256>;
using ChannelHistograms = std::array<LevelCounts, HistogramChannelCount>;

// The counts over the pixels of region (inclusive bounds) that lie inside
// the picture; an empty or inverted rectangle counts nothing.
ChannelHistograms CountChannelLevels(const TBitmap& picture, const TSelection& region);

// What one histogram says: its pixel count, the mean and the standard
// deviation (over the count, not the count minus one) of the levels, the
// least and greatest level present and the median, the lowest level at
// which at least half of the pixels lie. Without pixels every figure is 0.
struct LevelStatistics {
    std::uint64_t Count = 0;
    double Mean = 0;
    double StandardDeviation = 0;
    int Minimum = 0;
    int Maximum = 0;
    int Median = 0;
};
LevelStatistics StatisticsOf(const LevelCounts& counts);

// The histograms as CSV: a header line "level,grey,red,green,blue", then one
// line per level, 0 to 255, each ending in "\n".
QString HistogramCsv(const ChannelHistograms& histograms);
