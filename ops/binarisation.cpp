#include "ops/binarisation.h"

#include "ops/luminance.h"
#include "ops/vectorisation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint8_t OutsideLevel = 255;

inline TColor GreyLevelOf(TColor p, const YiqConstants& k)
{
    const TColor r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    const TColor luminance = Luminance(r, g, b, k);
    return r == g && g == b ? r : luminance;
}

// The luminance from the top 32 bits of the constants alone (Luminance's P)
// is exact unless the dropped bits carry into the next level. They add less
// than R + G + B <= 765 units of 2^-24, so a carry needs P's fraction within
// 765 units of the next level; that is rare (about one colour in 20,000), so
// the levels go in blocks by P and only a block with such a pixel is redone
// in full.
constexpr int LevelBlock = 64;
constexpr TColor CarryZone = (1u << 24) - 3 * 255;

inline bool QuickGreyLevels(const TColor* in, std::uint8_t* levels, const YiqConstants& k)
{
    TColor mayCarry = 0;
    for (int i = 0; i < LevelBlock; ++i) {
        const TColor r = in[i] & 0xFF, g = (in[i] >> 8) & 0xFF, b = (in[i] >> 16) & 0xFF;
        const TColor p = r * k.a[0] + g * k.a[1] + b * k.a[2];
        mayCarry |= (p & 0xFFFFFF) >= CarryZone ? 1u : 0u;
        levels[i] = static_cast<std::uint8_t>(r == g && g == b ? r : p >> 24);
    }
    return mayCarry != 0;
}

inline void ExactGreyLevels(const TColor* in, std::uint8_t* levels, int count, const YiqConstants& k)
{
    for (int i = 0; i < count; ++i)
        levels[i] = static_cast<std::uint8_t>(GreyLevelOf(in[i], k));
}

}  // namespace

QUORREL_VECTOR_CLONES
void GreyLevelRow(const TColor* in, std::uint8_t* levels, int count)
{
    const YiqConstants k = Yiq();
    int i = 0;
    for (; i + LevelBlock <= count; i += LevelBlock)
        if (QuickGreyLevels(in + i, levels + i, k))
            ExactGreyLevels(in + i, levels + i, LevelBlock, k);
    ExactGreyLevels(in + i, levels + i, count - i, k);
}

namespace {

// How much darker the neighbour is, or 0.
inline std::uint8_t Darker(std::uint8_t level, std::uint8_t neighbour)
{
    return static_cast<std::uint8_t>(std::max(level, neighbour) - neighbour);
}

// Grey rows padded with one outside level at each end (column x at index
// x + 1): for indices first..last of the middle row, the summed differences
// to its eight neighbours that are darker.
QUORREL_VECTOR_CLONES
void EdgeSums(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below, int first, int last,
              std::uint16_t* sums)
{
    for (int j = first; j <= last; ++j) {
        const std::uint8_t level = row[j];
        sums[j] = static_cast<std::uint16_t>(
            Darker(level, above[j - 1]) + Darker(level, above[j]) + Darker(level, above[j + 1])
            + Darker(level, row[j - 1]) + Darker(level, row[j + 1]) + Darker(level, below[j - 1])
            + Darker(level, below[j]) + Darker(level, below[j + 1]));
    }
}

// Histograms filled in turn, so that nearby pixels of one level do not wait
// for each other's additions; summed at the end. The partial entries of one
// level lie side by side: tables 2 KB apart made loads wait for unrelated
// stores whose addresses matched in their low bits.
constexpr int PartialCount = 8;
using PartialHistograms = std::int64_t[256][PartialCount];

void AddToHistograms(const std::uint8_t* levels, const std::uint16_t* sums, int first, int last,
                     PartialHistograms& partial)
{
    int j = first;
    for (; j + PartialCount - 1 <= last; j += PartialCount)
        for (int k = 0; k < PartialCount; ++k)
            partial[levels[j + k]][k] += sums[j + k];
    for (int k = 0; j <= last; ++j, ++k)
        partial[levels[j]][k] += sums[j];
}

// White for the levels above the threshold, black for the rest.
QUORREL_VECTOR_CLONES
void BlackOrWhite(const std::uint8_t* levels, TColor* pixels, int count, std::uint8_t threshold)
{
    for (int i = 0; i < count; ++i)
        pixels[i] = levels[i] > threshold ? clWhite : clBlack;
}

// Grey rows are made a band at a time: the source is then read in longer
// runs, which the hardware prefetcher follows better than row by row.
constexpr int GreyBand = 8;
constexpr int GreyRingRows = GreyBand + 2;

void Binarise(OperationPass& pass)
{
    const TBitmap& source = pass.Source;
    const TSelection& region = pass.Region;
    OperationProgress& progress = pass.Progress;
    const int width = source.Width();
    const int height = source.Height();
    TColor* target = pass.Target.OverwriteBits();
    const int x0 = std::max(region.SelLeft, 0), x1 = std::min(region.SelRight, width - 1);
    const int y0 = std::max(region.SelTop, 0), y1 = std::min(region.SelBottom, height - 1);
    const bool anyInside = x0 <= x1 && y0 <= y1;
    const int span = x1 - x0 + 1;

    // A ring of grey rows: the band being summed with the rows above and
    // below it, each padded with one outside level at each end (column x at
    // index x + 1); only the columns x0 - 1 to x1 + 1 are computed.
    const int padded = width + 2;
    const int from = std::max(x0 - 1, 0), to = std::min(x1 + 1, width - 1);
    std::vector<std::uint8_t> greys(GreyRingRows * static_cast<std::size_t>(padded), OutsideLevel);
    std::vector<std::uint16_t> sums(padded);
    const auto greyRow = [&](int y) { return greys.data() + (y + GreyRingRows) % GreyRingRows * padded; };
    const auto fillGreyRow = [&](int y) {
        std::uint8_t* row = greyRow(y);
        if (y < 0 || y >= height) {
            std::fill(row, row + padded, OutsideLevel);
            return;
        }
        GreyLevelRow(source.ScanLine(y) + from, row + from + 1, to - from + 1);
    };
    // Until the second pass, a selected row's levels wait in the first
    // quarter of that row's selected pixels in the target, which the second
    // pass overwrites anyway: no picture-sized buffer of their own.
    const auto keptLevels = [&](int y) {
        return reinterpret_cast<std::uint8_t*>(target + static_cast<std::size_t>(y) * width + x0);
    };

    // First pass: the outside copied, the sums collected, the levels kept.
    // The rows go top down, in address order, which the hardware prefetcher
    // streams; the sums and the progress are the same in any order.
    PartialHistograms partial = {};
    for (int y = 0; y < height; ++y) {
        const TColor* in = source.ScanLine(y);
        TColor* out = target + static_cast<std::size_t>(y) * width;
        if (!anyInside || y < y0 || y > y1) {
            std::memcpy(out, in, sizeof(TColor) * width);
            progress.ProgressTicks(width);
            continue;
        }
        std::memcpy(out, in, sizeof(TColor) * x0);
        std::memcpy(out + x1 + 1, in + x1 + 1, sizeof(TColor) * (width - 1 - x1));
        if (y == y0) {
            fillGreyRow(y - 1);
            fillGreyRow(y);
        }
        if ((y - y0) % GreyBand == 0)
            for (int next = y + 1; next <= std::min(y + GreyBand, y1 + 1); ++next)
                fillGreyRow(next);
        EdgeSums(greyRow(y - 1), greyRow(y), greyRow(y + 1), x0 + 1, x1 + 1, sums.data());
        AddToHistograms(greyRow(y), sums.data(), x0 + 1, x1 + 1, partial);
        std::memcpy(keptLevels(y), greyRow(y) + x0 + 1, span);
        // One tick per pixel of the row and one more per selected pixel.
        progress.ProgressTicks(static_cast<std::int64_t>(width) + span);
    }

    // The bar starts again for the second pass.
    progress.ProgressCounter = 0;
    progress.Reset();
    EdgeHistogram histogram = {};
    for (int level = 0; level < 256; ++level)
        for (const std::int64_t part : partial[level])
            histogram[level] += part;
    const int threshold = FindBinaryThreshold(histogram);
    pass.Results.BinaryThreshold = threshold;

    // Second pass, over the selection only; the kept levels are copied out
    // first, as the row's pixels overwrite them.
    if (!anyInside)
        return;
    std::vector<std::uint8_t> levels(span);
    for (int y = y0; y <= y1; ++y) {
        std::memcpy(levels.data(), keptLevels(y), span);
        BlackOrWhite(levels.data(), target + static_cast<std::size_t>(y) * width + x0, span,
                     static_cast<std::uint8_t>(threshold));
        progress.ProgressTicks(span);
    }
}

}  // namespace

int GreyLevel(TColor colour) { return static_cast<int>(GreyLevelOf(colour, Yiq())); }

int FindBinaryThreshold(const EdgeHistogram& histogram)
{
    int threshold = 0;
    std::int64_t best = histogram[0];
    for (int level = 1; level <= 254; ++level)
        if (histogram[level] > best) {
            best = histogram[level];
            threshold = level;
        }
    return threshold;
}

RasterKernel ApplyBinarisation(const OperationArguments&) { return Binarise; }
