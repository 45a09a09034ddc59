#include "ops/binarisation.h"

#include "ops/luminance.h"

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

// The grey levels of a row's pixels, 32 bits each: the same width as the
// pixels, which the compiler vectorises well.
__attribute__((target_clones("avx2", "default")))
void GreyLevels(const TColor* in, TColor* levels, int count)
{
    const YiqConstants k = Yiq();
    for (int i = 0; i < count; ++i)
        levels[i] = GreyLevelOf(in[i], k);
}

__attribute__((target_clones("avx2", "default")))
void Narrow(const TColor* levels, std::uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(levels[i]);
}

// How much darker the neighbour is, or 0.
inline std::uint8_t Darker(std::uint8_t level, std::uint8_t neighbour)
{
    return static_cast<std::uint8_t>(std::max(level, neighbour) - neighbour);
}

// Grey rows padded with one outside level at each end (column x at index
// x + 1): for indices first..last of the middle row, the summed differences
// to its eight neighbours that are darker.
__attribute__((target_clones("avx2", "default")))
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
// for each other's additions; summed at the end.
constexpr int PartialCount = 8;
using PartialHistograms = std::int64_t[PartialCount][256];

void AddToHistograms(const std::uint8_t* levels, const std::uint16_t* sums, int first, int last,
                     PartialHistograms& partial)
{
    int j = first;
    for (; j + PartialCount - 1 <= last; j += PartialCount)
        for (int k = 0; k < PartialCount; ++k)
            partial[k][levels[j + k]] += sums[j + k];
    for (int k = 0; j <= last; ++j, ++k)
        partial[k][levels[j]] += sums[j];
}

// Turns the kept grey levels into white above the threshold, black otherwise.
__attribute__((target_clones("avx2", "default")))
void BlackOrWhite(TColor* pixels, int count, TColor threshold)
{
    for (int i = 0; i < count; ++i)
        pixels[i] = pixels[i] > threshold ? clWhite : clBlack;
}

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

    // Three grey rows in turn, for the rows above, at and below the pixel;
    // only the columns x0 - 1 to x1 + 1 are computed.
    const int padded = width + 2;
    std::vector<std::uint8_t> greys(3 * static_cast<std::size_t>(padded), OutsideLevel);
    std::vector<std::uint16_t> sums(padded);
    const auto greyRow = [&](int y) { return greys.data() + (y + 3) % 3 * padded; };
    // The same levels at full width (column x at index x), which the first
    // pass also keeps in the target's selected pixels until the second.
    std::vector<TColor> wideLevels(3 * static_cast<std::size_t>(width));
    const auto wideRow = [&](int y) { return wideLevels.data() + (y + 3) % 3 * width; };
    const auto fillGreyRow = [&](int y) {
        std::uint8_t* row = greyRow(y);
        if (y < 0 || y >= height) {
            std::fill(row, row + padded, OutsideLevel);
            return;
        }
        const int from = std::max(x0 - 1, 0), to = std::min(x1 + 1, width - 1);
        GreyLevels(source.ScanLine(y) + from, wideRow(y) + from, to - from + 1);
        Narrow(wideRow(y) + from, row + from + 1, to - from + 1);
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
        fillGreyRow(y + 1);
        EdgeSums(greyRow(y - 1), greyRow(y), greyRow(y + 1), x0 + 1, x1 + 1, sums.data());
        AddToHistograms(greyRow(y), sums.data(), x0 + 1, x1 + 1, partial);
        std::memcpy(out + x0, wideRow(y) + x0, sizeof(TColor) * span);
        // One tick per pixel of the row and one more per selected pixel.
        progress.ProgressTicks(static_cast<std::int64_t>(width) + span);
    }

    // The bar starts again for the second pass.
    progress.ProgressCounter = 0;
    progress.Reset();
    EdgeHistogram histogram = {};
    for (int level = 0; level < 256; ++level)
        for (const auto& part : partial)
            histogram[level] += part[level];
    const int threshold = FindBinaryThreshold(histogram);
    pass.Results.BinaryThreshold = threshold;

    // Second pass, over the selection only.
    if (!anyInside)
        return;
    for (int y = y0; y <= y1; ++y) {
        BlackOrWhite(target + static_cast<std::size_t>(y) * width + x0, span, static_cast<TColor>(threshold));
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
