/*
 * Evaluates a 3x3 or 4x4 template over a span of a row, one channel byte at a time, in 16-bit
 * integers. The constructor reduces the filter to its non-zero cells (row, byte offset, weight),
 * the constants C and D, and a way of finishing. Apply then walks the span in 2048-byte chunks.
 * Each chunk goes either to the box path, which sums the window rows first and then neighbouring
 * columns, or to the weighted path, which picks the loop unrolled for the exact cell count. Each
 * byte is finished by taking away D and then clamping or dividing.
 */
#include "ops/template_rows.h"

#include "ops/row_byte_sums.h"
#include "ops/vectorisation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Bytes of a row computed at a time: a box template's column sums stay in
// the first-level cache.
constexpr int ChunkBytes = 2048;

// How a row's 16-bit sums become channel bytes: less the bias, then either
// divided or clamped to 255.
struct Finishing {
    // Every sum starts here so that the most negative S still leaves C + S at 0 or above.
    std::uint16_t start;   // C, where every sum begins
    std::uint16_t bias;    // D
    // Read only when the finishing divides.
    SmallDivisor divisor;
};

// A sum at or below the bias stands for S + G of 0 or less and gives 0. Example: centre 8 and
// eight -1 cells give C = D = 2040; a window with S = -300 ends at 1740, which is below D, so the
// result is 0; S = 100 ends at 2140 and gives 100.
template <bool Divide>
inline std::uint8_t Finished(std::uint16_t sum, const Finishing& finishing)
{
    const std::uint16_t t = sum > finishing.bias ? static_cast<std::uint16_t>(sum - finishing.bias) : 0;
    if (Divide)
        return static_cast<std::uint8_t>(finishing.divisor.Divide(t));
    return static_cast<std::uint8_t>(t < 255 ? t : 255);
}

// out[b] = the finished sum of the weighted bytes cell[k][b].
template <int Cells, bool Divide>
inline __attribute__((always_inline)) void WeightedBytesOf(const std::uint8_t* const* cell,
                                                           const std::uint16_t* weight, const Finishing& finishing,
                                                           int count, std::uint8_t* __restrict out)
{
    // Kept at least one long, since an array cannot have zero length when Cells is 0.
    const std::uint8_t* from[Cells > 0 ? Cells : 1];
    std::uint16_t w[Cells > 0 ? Cells : 1];
    for (int k = 0; k < Cells; ++k) {
        from[k] = cell[k];
        w[k] = weight[k];
    }
    const Finishing f = finishing;
    QUORREL_INDEPENDENT_ITERATIONS
    for (int b = 0; b < count; ++b) {
        std::uint16_t s = f.start;
        // Negative weights are stored as 16-bit complements, so the wrapped product subtracts:
        // weight -1 is 65535, and s + 65535 x 10 cut to 16 bits is s - 10.
        for (int k = 0; k < Cells; ++k)
            s = static_cast<std::uint16_t>(s + w[k] * from[k][b]);
        out[b] = Finished<Divide>(s, f);
    }
}

// Only the instantiation whose Cells equals cells runs; a count outside 0..16 writes nothing.
template <bool Divide, std::size_t... Cells>
inline __attribute__((always_inline)) void WeightedBytesFor(int cells, const std::uint8_t* const* cell,
                                                            const std::uint16_t* weight, const Finishing& finishing,
                                                            int count, std::uint8_t* out, std::index_sequence<Cells...>)
{
    // One loop unrolled over the cells for every possible number of them.
    ((cells == static_cast<int>(Cells) ? WeightedBytesOf<Cells, Divide>(cell, weight, finishing, count, out)
                                       : void()),
     ...);
}

QUORREL_VECTOR_CLONES
void WeightedBytes(int cells, bool divide, const std::uint8_t* const* cell, const std::uint16_t* weight,
                   const Finishing& finishing, int count, std::uint8_t* out)
{
    // Seventeen instantiations cover 0 to 16 cells, the most a 4x4 template has.
    if (divide)
        WeightedBytesFor<true>(cells, cell, weight, finishing, count, out, std::make_index_sequence<17>());
    else
        WeightedBytesFor<false>(cells, cell, weight, finishing, count, out, std::make_index_sequence<17>());
}

// The same for a template of ones and at most ChunkBytes bytes, rows first,
// then columns: rows[i] points at the bytes of the left neighbour of the
// first pixel, in window row i.
template <int Width, bool Divide>
inline __attribute__((always_inline)) void BoxBytesOf(const std::uint8_t* const* rows, const Finishing& finishing,
                                                      int count, std::uint8_t* __restrict out)
{
    // Column sums for the chunk plus Width - 1 extra pixels to the right, 4120 bytes on the stack
    // at the most.
    std::uint16_t columns[ChunkBytes + 4 * (Width - 1)];
    const Finishing f = finishing;
    // Each entry is one byte's sum down the Width rows. Each output byte then adds Width of them 4
    // bytes apart, which is the same channel of Width neighbouring pixels.
    AddRowBytes<Width>(rows, count + 4 * (Width - 1), columns);
    for (int b = 0; b < count; ++b) {
        std::uint16_t s = f.start;
        for (int j = 0; j < Width; ++j)
            s = static_cast<std::uint16_t>(s + columns[b + 4 * j]);
        out[b] = Finished<Divide>(s, f);
    }
}

QUORREL_VECTOR_CLONES
void BoxBytes(int width, bool divide, const std::uint8_t* const* rows, const Finishing& finishing, int count,
              std::uint8_t* out)
{
    // Any width other than 4 runs the 3-wide box.
    if (width == 4)
        divide ? BoxBytesOf<4, true>(rows, finishing, count, out) : BoxBytesOf<4, false>(rows, finishing, count, out);
    else
        divide ? BoxBytesOf<3, true>(rows, finishing, count, out) : BoxBytesOf<3, false>(rows, finishing, count, out);
}

// The fourth byte of every pixel is 0, whatever the source holds there.
QUORREL_VECTOR_CLONES
void ClearFourthBytes(TColor* pixels, int count)
{
    for (int i = 0; i < count; ++i)
        pixels[i] &= ColorMask;
}

}  // namespace

TemplateRows::TemplateRows(const TemplateFilter& filter) : width_(filter.Width == 4 ? 4 : 3)
{
    long long negative = 0, positive = 0;
    bool allOnes = true;
    for (int i = 0; i < width_; ++i)
        for (int j = 0; j < width_; ++j) {
            const int w = filter.Cells[i][j];
            allOnes = allOnes && w == 1;
            if (w == 0)
                continue;
            // Only non-zero cells are recorded, at most 16. The offset counts bytes from the
            // pixel's own, so column 0 is -4, the left neighbour.
            cellRow_[cells_] = i;
            cellByteOffset_[cells_] = 4 * (j - 1);
            // A negative weight wraps to its 16-bit complement, which adds as a subtraction modulo
            // 2^16.
            cellWeight_[cells_] = static_cast<std::uint16_t>(w);
            ++cells_;
            (w < 0 ? negative : positive) += 255LL * std::abs(static_cast<long long>(w));
        }
    allOnes_ = allOnes;
    const long long grey = filter.Kind == SumPlusGreyLevel ? filter.GreyLevel : 0;
    // C = max(A, G) keeps C + S at 0 or above and D = C - G at 0 or above. Example:
    // SumPlusGreyLevel with G = 128 and A = 510 gives C = 510 and D = 382.
    const long long start = std::max(negative, grey);
    // The casts below only keep C and D whole when both C + B and D fit 16 bits.
    exact_ = start + positive < 65536 && start - grey < 65536;
    start_ = static_cast<std::uint16_t>(start);
    bias_ = static_cast<std::uint16_t>(start - grey);
    const bool averages = filter.Kind == AverageOfCounted || filter.Kind == EdgeAverage;
    // For averages, no cells keeps the pixel and more than one divides by the count, which stays
    // within SmallDivisor's 2..16; exactly one cell finishes by clamping.
    if (averages && cells_ == 0) {
        finish_ = Finish::KeepPixel;
    } else if (averages && cells_ > 1) {
        finish_ = Finish::Divide;
        divisor_ = SmallDivisor(cells_);
    } else if (filter.Kind == SixteenthOfSum) {
        finish_ = Finish::Divide;
        divisor_ = SmallDivisor(16);
    } else {
        finish_ = Finish::Clamp;
    }
}

void TemplateRows::Apply(const TColor* const* rows, int x0, int x1, TColor* out) const
{
    const int pixels = x1 - x0 + 1;
    // The centre row's pixels are copied unchanged.
    if (finish_ == Finish::KeepPixel) {
        std::memcpy(out + x0, rows[1] + x0, sizeof(TColor) * pixels);
        return;
    }
    const Finishing finishing{start_, bias_, divisor_};
    const bool divide = finish_ == Finish::Divide;
    // This is one past the span's last byte. Chunks start at 4 x x0 and step by 2048, a multiple
    // of 4, so every chunk begins on a pixel.
    const int end = 4 * (x1 + 1);
    const std::uint8_t* from[16];
    for (int chunk = 4 * x0; chunk < end; chunk += ChunkBytes) {
        const int count = std::min(ChunkBytes, end - chunk);
        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(out) + chunk;
        if (allOnes_) {
            for (int i = 0; i < width_; ++i)
                from[i] = reinterpret_cast<const std::uint8_t*>(rows[i]) + chunk - 4;
            BoxBytes(width_, divide, from, finishing, count, bytes);
        } else {
            for (int k = 0; k < cells_; ++k)
                from[k] = reinterpret_cast<const std::uint8_t*>(rows[cellRow_[k]]) + chunk + cellByteOffset_[k];
            WeightedBytes(cells_, divide, from, cellWeight_, finishing, count, bytes);
        }
    }
    // The fourth bytes went through the same arithmetic as the channels, so they are zeroed here.
    ClearFourthBytes(out + x0, pixels);
}
