#include "raster/bit_blt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using i64 = std::int64_t;

// Combines count pixels of s into d with op, keeping the top byte 0.
template <typename Op>
void CombineRow(TColor* d, const TColor* s, int count, Op op)
{
    for (int i = 0; i < count; ++i)
        d[i] = op(s[i], d[i]) & ColorMask;
}

bool KnownRop(std::uint32_t rop)
{
    switch (rop) {
    case SRCCOPY: case NOTSRCCOPY: case MERGEPAINT: case SRCPAINT:
    case NOTSRCERASE: case SRCERASE: case SRCINVERT:
        return true;
    default:
        return false;
    }
}

}   // namespace

bool BitBlt(TBitmap& destination, int x, int y, int width, int height,
            const TBitmap& source, int sourceX, int sourceY, std::uint32_t rop)
{
    if (!KnownRop(rop))
        return false;

    // Clip to both rasters, moving both corners together so the pixels keep
    // their pairing.
    i64 dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, h = height;
    auto clipStart = [](i64& a, i64& b, i64& size) {
        const i64 shift = std::max<i64>({0, -a, -b});
        a += shift;
        b += shift;
        size -= shift;
    };
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    w = std::min({w, destination.Width() - dx, source.Width() - sx});
    h = std::min({h, destination.Height() - dy, source.Height() - sy});
    if (w <= 0 || h <= 0)
        return true;

    const int cols = static_cast<int>(w);
    const bool sameRaster = &source == &destination;
    // Writing detaches a shared buffer, so a different source that shared it
    // keeps the old pixels; only the same object can overlap itself.
    TColor* dstBits = destination.MutableBits();
    const TColor* srcBits = source.Bits();
    const std::size_t dstStride = static_cast<std::size_t>(destination.Width());
    const std::size_t srcStride = static_cast<std::size_t>(source.Width());

    // Within one raster, go bottom-up when the block moves down, so no source
    // row is overwritten before it is read; a row that overlaps itself is
    // read from a copy.
    const bool bottomUp = sameRaster && dy > sy;
    std::vector<TColor> rowCopy;
    if (sameRaster && rop != SRCCOPY)
        rowCopy.resize(static_cast<std::size_t>(cols));

    for (i64 i = 0; i < h; ++i) {
        const i64 row = bottomUp ? h - 1 - i : i;
        TColor* d = dstBits + static_cast<std::size_t>(dy + row) * dstStride + static_cast<std::size_t>(dx);
        const TColor* s = srcBits + static_cast<std::size_t>(sy + row) * srcStride + static_cast<std::size_t>(sx);
        if (rop == SRCCOPY) {
            std::memmove(d, s, static_cast<std::size_t>(cols) * sizeof(TColor));
            continue;
        }
        if (sameRaster) {
            std::memcpy(rowCopy.data(), s, static_cast<std::size_t>(cols) * sizeof(TColor));
            s = rowCopy.data();
        }
        switch (rop) {
        case NOTSRCCOPY: CombineRow(d, s, cols, [](TColor S, TColor) { return ~S; }); break;
        case MERGEPAINT: CombineRow(d, s, cols, [](TColor S, TColor D) { return ~S | D; }); break;
        case SRCPAINT: CombineRow(d, s, cols, [](TColor S, TColor D) { return S | D; }); break;
        case NOTSRCERASE: CombineRow(d, s, cols, [](TColor S, TColor D) { return ~(S | D); }); break;
        case SRCERASE: CombineRow(d, s, cols, [](TColor S, TColor D) { return S & ~D; }); break;
        case SRCINVERT: CombineRow(d, s, cols, [](TColor S, TColor D) { return S ^ D; }); break;
        default: break;
        }
    }
    return true;
}
