#include "ops/gradient.h"

#include "ops/vectorisation.h"
#include "raster/canvas.h"
#include "raster/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// One channel of gradient sharpening in byte arithmetic: |dx| + |dy| capped
// at 255, or the input where that stays below the threshold. The threshold
// is at most 200, so comparing the capped gradient decides as comparing the
// full one.
inline std::uint8_t RobertsChannel(std::uint8_t p, std::uint8_t right, std::uint8_t below, std::uint8_t threshold)
{
    const std::uint8_t ax = std::max(p, right) - std::min(p, right);
    const std::uint8_t ay = std::max(p, below) - std::min(p, below);
    const std::uint8_t sum = static_cast<std::uint8_t>(ax + ay);
    const std::uint8_t g = sum < ax ? 255 : sum;   // the sum wrapped: above 255
    return g < threshold ? p : g;
}

// 2 sqrt(dx^2 + dy^2) truncated is the integer square root of 4 s, s the sum
// of squares. From s = 16384 on it passes 255, and s = 16383 gives 255, so s
// is capped there and 4 s stays below 2^16. On such integers the correctly
// rounded float square root never reaches the next whole number before the
// true root does, so truncating it is exact.
inline int NeonOf(int dx, int dy)
{
    const int s = std::min(dx * dx + dy * dy, 16383);
    return static_cast<int>(std::sqrt(static_cast<float>(4 * s)));
}

inline TColor NeonPixel(TColor p, TColor right, TColor below)
{
    TColor result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int pc = (p >> shift) & 0xFF;
        const int dx = static_cast<int>((right >> shift) & 0xFF) - pc;
        const int dy = static_cast<int>((below >> shift) & 0xFF) - pc;
        result |= static_cast<TColor>(NeonOf(dx, dy)) << shift;
    }
    return result;
}

// The top byte of every pixel is 0 and both of its differences are 0, so
// gradient sharpening may treat the four bytes of a pixel alike.
QUORREL_VECTOR_CLONES
void RobertsBytes(const std::uint8_t* __restrict p, const std::uint8_t* __restrict right,
                  const std::uint8_t* __restrict below, std::uint8_t* __restrict out, int count, int threshold)
{
    const auto limit = static_cast<std::uint8_t>(threshold);
    for (int i = 0; i < count; ++i)
        out[i] = RobertsChannel(p[i], right[i], below[i], limit);
}

// Neon pixel by pixel: its square roots in 32-bit lanes, one per channel.
QUORREL_VECTOR_CLONES
void NeonPixels(const TColor* __restrict p, const TColor* __restrict right, const TColor* __restrict below,
                TColor* __restrict out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = NeonPixel(p[i], right[i], below[i]);
}

// One pixel by the plain rule; neighbours outside the picture read white.
TColor GradientPixel(int kind, int threshold, const TBitmap& source, int x, int y)
{
    const TCanvas& canvas = *source.Canvas();
    const TColor p = canvas.Pixel(x, y);
    const TColor right = canvas.Pixel(x + 1, y) & ColorMask;
    const TColor below = canvas.Pixel(x, y + 1) & ColorMask;
    if (kind == Neon)
        return NeonPixel(p, right, below);
    TColor result = 0;
    for (int shift = 0; shift < 24; shift += 8)
        result |= static_cast<TColor>(RobertsChannel(p >> shift, right >> shift, below >> shift,
                                                     static_cast<std::uint8_t>(threshold)))
                  << shift;
    return result;
}

}  // namespace

int NeonChannel(int dx, int dy) { return NeonOf(dx, dy); }

NeighbourhoodKernel GradientOperation(int kind, const OperationArguments& arguments)
{
    const int threshold = arguments.GradientThreshold;
    NeighbourhoodKernel kernel;
    kernel.Before = 0;
    kernel.After = 1;
    kernel.Interior = [kind, threshold](const TColor* const* rows, int x0, int x1, TColor* out) {
        const int count = x1 - x0 + 1;
        if (kind == Neon) {
            NeonPixels(rows[0] + x0, rows[0] + x0 + 1, rows[1] + x0, out + x0, count);
            return;
        }
        const auto bytes = [](const TColor* pixels) { return reinterpret_cast<const std::uint8_t*>(pixels); };
        RobertsBytes(bytes(rows[0] + x0), bytes(rows[0] + x0 + 1), bytes(rows[1] + x0),
                     reinterpret_cast<std::uint8_t*>(out + x0), 4 * count, threshold);
    };
    kernel.Border = [kind, threshold](const TBitmap& source, int x, int y) {
        return GradientPixel(kind, threshold, source, x, y);
    };
    return kernel;
}

QString CheckGradientThreshold(const QStringList& fields, OperationArguments& arguments)
{
    arguments.GradientThreshold = StrToInt(fields.value(0));
    if (arguments.GradientThreshold < 0 || arguments.GradientThreshold > 200)
        return "阈值设置错误,请保持在0到200之间";
    return {};
}
