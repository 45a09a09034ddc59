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

__attribute__((target_clones("avx2", "default")))
void GreyLevels(const TColor* in, std::uint8_t* out, int count)
{
    const YiqConstants k = Yiq();
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(GreyLevelOf(in[i], k));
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

// Four histograms filled in turn, so that neighbouring pixels of one level
// do not wait for each other's additions; summed at the end.
using PartialHistograms = std::int64_t[4][256];

void AddToHistograms(const std::uint8_t* levels, const std::uint16_t* sums, int first, int last,
                     PartialHistograms& partial)
{
    int j = first;
    for (; j + 3 <= last; j += 4) {
        partial[0][levels[j]] += sums[j];
        partial[1][levels[j + 1]] += sums[j + 1];
        partial[2][levels[j + 2]] += sums[j + 2];
        partial[3][levels[j + 3]] += sums[j + 3];
    }
    for (; j <= last; ++j)
        partial[0][levels[j]] += sums[j];
}

__attribute__((target_clones("avx2", "default")))
void WriteBlackOrWhite(const TColor* in, TColor* out, int count, TColor threshold)
{
    const YiqConstants k = Yiq();
    for (int i = 0; i < count; ++i)
        out[i] = GreyLevelOf(in[i], k) > threshold ? clWhite : clBlack;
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
    const auto fillGreyRow = [&](int y) {
        std::uint8_t* row = greyRow(y);
        if (y < 0 || y >= height) {
            std::fill(row, row + padded, OutsideLevel);
            return;
        }
        const int from = std::max(x0 - 1, 0), to = std::min(x1 + 1, width - 1);
        GreyLevels(source.ScanLine(y) + from, row + from + 1, to - from + 1);
    };

    // First pass, rows bottom up: the outside copied, the sums collected.
    PartialHistograms partial = {};
    for (int y = height - 1; y >= 0; --y) {
        const TColor* in = source.ScanLine(y);
        TColor* out = target + static_cast<std::size_t>(y) * width;
        if (!anyInside || y < y0 || y > y1) {
            std::memcpy(out, in, sizeof(TColor) * width);
            progress.ProgressTicks(width);
            continue;
        }
        std::memcpy(out, in, sizeof(TColor) * x0);
        std::memcpy(out + x1 + 1, in + x1 + 1, sizeof(TColor) * (width - 1 - x1));
        if (y == y1) {
            fillGreyRow(y + 1);
            fillGreyRow(y);
        }
        fillGreyRow(y - 1);
        EdgeSums(greyRow(y - 1), greyRow(y), greyRow(y + 1), x0 + 1, x1 + 1, sums.data());
        AddToHistograms(greyRow(y), sums.data(), x0 + 1, x1 + 1, partial);
        // One tick per pixel of the row and one more per selected pixel.
        progress.ProgressTicks(static_cast<std::int64_t>(width) + span);
    }

    // The bar starts again for the second pass.
    progress.ProgressCounter = 0;
    progress.Reset();
    EdgeHistogram histogram = {};
    for (int level = 0; level < 256; ++level)
        histogram[level] = partial[0][level] + partial[1][level] + partial[2][level] + partial[3][level];
    const int threshold = FindBinaryThreshold(histogram);
    pass.Results.BinaryThreshold = threshold;

    // Second pass, rows top down over the selection only.
    if (!anyInside)
        return;
    for (int y = y0; y <= y1; ++y) {
        WriteBlackOrWhite(source.ScanLine(y) + x0, target + static_cast<std::size_t>(y) * width + x0, span,
                          static_cast<TColor>(threshold));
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
