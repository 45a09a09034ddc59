#include "ops/point_colour.h"

#include "core/document_window.h"
#include "ops/point_colour_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

float GreyWeightR = 0.3f, GreyWeightG = 0.3f, GreyWeightB = 0.4f;
float LinearA = 1.0f;
int LinearB = 0;
PointColourParameters PointColourArgs;

namespace {

// The luminance constants are whole multiples of 2^-56: K = constant x 2^56
// is an exact integer below 2^56, and the luminance is the exact sum
// R Kr + G Kg + B Kb shifted right by 56. The 64-bit sum is formed in 32-bit
// pieces so that the loop vectorises: with K split into its top bits A, its
// middle 16 bits C and its low 16 bits D,
//   sum >> 32 = P + ((U + (V >> 16)) >> 16),
// where P, U and V are the channel sums with A, C and D; each fits 32 bits.
struct YiqConstants {
    std::uint32_t a[3], c[3], d[3];
};

const YiqConstants& Yiq()
{
    static const YiqConstants constants = [] {
        YiqConstants k{};
        const double weights[3] = {0.299, 0.587, 0.114};
        for (int i = 0; i < 3; ++i) {
            const auto scaled = static_cast<std::uint64_t>(std::ldexp(static_cast<long double>(weights[i]), 56));
            k.a[i] = static_cast<std::uint32_t>(scaled >> 32);
            k.c[i] = static_cast<std::uint32_t>((scaled >> 16) & 0xFFFF);
            k.d[i] = static_cast<std::uint32_t>(scaled & 0xFFFF);
        }
        return k;
    }();
    return constants;
}

inline std::uint32_t Luminance(std::uint32_t r, std::uint32_t g, std::uint32_t b, const YiqConstants& k)
{
    const std::uint32_t p = r * k.a[0] + g * k.a[1] + b * k.a[2];
    const std::uint32_t u = r * k.c[0] + g * k.c[1] + b * k.c[2];
    const std::uint32_t v = r * k.d[0] + g * k.d[1] + b * k.d[2];
    return (p + ((u + (v >> 16)) >> 16)) >> 24;
}

constexpr TColor Grey(std::uint32_t value) { return value * 0x010101u; }

// Truncates a double toward zero and clamps it to 0..255, in a form the
// compiler vectorises.
inline int ClampedTruncation(double value) { return static_cast<int>(std::min(std::max(value, 0.0), 255.0)); }

// Truncates an extended value toward zero and clamps it to 0..255.
int TruncateToChannel(long double value)
{
    if (value >= 255)
        return 255;
    return value > 0 ? static_cast<int>(value) : 0;
}

// A float weight is m x 2^e with an odd integer m below 2^24. Every product
// channel x weight and every partial sum of a pixel is then an integer
// multiple of 2^base, base the smallest e. When the largest possible sum stays
// below 2^53 such multiples, double arithmetic forms them all exactly, so it
// gives the same value as the extended-precision formula.
bool WeightsSumExactlyInDouble(const float (&weights)[3])
{
    long double largestSum = 0;
    int base = 0;
    bool any = false;
    int exponent[3] = {};
    long double mantissa[3] = {};
    for (int k = 0; k < 3; ++k) {
        if (weights[k] == 0.0f)
            continue;
        int e = 0;
        long double m = std::ldexp(static_cast<long double>(std::frexp(weights[k], &e)), 24);
        e -= 24;
        while (std::fmod(m, 2.0L) == 0) {
            m /= 2;
            ++e;
        }
        mantissa[k] = std::fabs(m);
        exponent[k] = e;
        base = any ? std::min(base, e) : e;
        any = true;
    }
    for (int k = 0; k < 3; ++k)
        if (mantissa[k] != 0)
            largestSum += 255 * std::ldexp(mantissa[k], exponent[k] - base);
    return largestSum < std::ldexp(1.0L, 53);
}

// c + b clamped to 0..255 for the three channels of every pixel. With SSE2
// sixteen channels at a time by saturating byte arithmetic; the fourth byte
// of each pixel gets 0 + 0.
void AddSaturated(const TColor* in, TColor* out, int count, int offset)
{
    const int magnitude = std::min(std::abs(offset), 255);
    int i = 0;
#ifdef __SSE2__
    const __m128i step = _mm_set1_epi32(magnitude * 0x010101);
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i result = offset >= 0 ? _mm_adds_epu8(pixels, step) : _mm_subs_epu8(pixels, step);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
#endif
    for (; i < count; ++i) {
        const TColor p = in[i];
        out[i] = PackColor(std::clamp(RedOf(p) + offset, 0, 255), std::clamp(GreenOf(p) + offset, 0, 255),
                           std::clamp(BlueOf(p) + offset, 0, 255));
    }
}

}  // namespace

int YiqLuminance(int r, int g, int b)
{
    return static_cast<int>(Luminance(r, g, b, Yiq()));
}

const char* PointColourLabel(int kind)
{
    switch (kind) {
    case MaxGrey: return "最大值灰化";
    case AverageGrey: return "平均值灰化";
    case WeightedGrey: return "加权平均灰化";
    case YiqGrey: return "色彩系统灰化";
    case Contrast: return "调整对比度";
    case Brightness: return "调整亮度";
    case Invert: return "图像反相";
    default: return "";
    }
}

PointColourKernel::PointColourKernel(int kind, const PointColourParameters& parameters)
    : kind_(kind), parameters_(parameters)
{
    switch (kind) {
    case Contrast:
        for (int c = 0; c < 256; ++c) {
            const TColor value = static_cast<TColor>(TruncateToChannel(
                static_cast<long double>(c) * parameters.A + static_cast<long double>(parameters.B)));
            channelTables_[0][c] = value;
            channelTables_[1][c] = value << 8;
            channelTables_[2][c] = value << 16;
        }
        break;
    case WeightedGrey: {
        const float weights[3] = {parameters.Wr, parameters.Wg, parameters.Wb};
        doubleIsExact_ = WeightsSumExactlyInDouble(weights);
        break;
    }
    default:
        break;
    }
}

__attribute__((target_clones("avx2", "default")))
void PointColourKernel::Apply(const TColor* in, TColor* out, int count) const
{
    switch (kind_) {
    case MaxGrey:
        for (int i = 0; i < count; ++i) {
            const TColor p = in[i];
            out[i] = Grey(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
        }
        break;
    case AverageGrey:
        for (int i = 0; i < count; ++i) {
            const TColor p = in[i];
            out[i] = Grey(((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
        }
        break;
    case WeightedGrey:
        if (doubleIsExact_) {
            const double wr = parameters_.Wr, wg = parameters_.Wg, wb = parameters_.Wb;
            for (int i = 0; i < count; ++i) {
                const TColor p = in[i];
                const double sum = RedOf(p) * wr + GreenOf(p) * wg + BlueOf(p) * wb;
                out[i] = Grey(static_cast<std::uint32_t>(ClampedTruncation(sum)));
            }
        } else {
            // Weights too far apart in magnitude for doubles: extended
            // arithmetic, as the formula states.
            const long double wr = parameters_.Wr, wg = parameters_.Wg, wb = parameters_.Wb;
            for (int i = 0; i < count; ++i) {
                const TColor p = in[i];
                const long double sum = RedOf(p) * wr + GreenOf(p) * wg + BlueOf(p) * wb;
                out[i] = Grey(static_cast<std::uint32_t>(TruncateToChannel(sum)));
            }
        }
        break;
    case YiqGrey: {
        const YiqConstants k = Yiq();
        for (int i = 0; i < count; ++i) {
            const TColor p = in[i];
            out[i] = Grey(Luminance(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, k));
        }
        break;
    }
    case Brightness:
        AddSaturated(in, out, count, parameters_.B);
        break;
    case Contrast: {
        // One table per channel, each value already in its channel's place.
        const TColor* __restrict red = channelTables_[0];
        const TColor* __restrict green = channelTables_[1];
        const TColor* __restrict blue = channelTables_[2];
        for (int i = 0; i < count; ++i) {
            const TColor p = in[i];
            out[i] = red[p & 0xFF] | green[(p >> 8) & 0xFF] | blue[(p >> 16) & 0xFF];
        }
        break;
    }
    case Invert:
        for (int i = 0; i < count; ++i)
            out[i] = (in[i] ^ ColorMask) & ColorMask;
        break;
    default:
        std::copy(in, in + count, out);
        break;
    }
}

void ApplyPointColour(int kind, const PointColourParameters& parameters, const TColor* in, TColor* out, int count)
{
    PointColourKernel(kind, parameters).Apply(in, out, count);
}

void TForm2::PointColourOperation(int kind)
{
    BeginOperation();
    HistoryLabels[HistoryNext] = PointColourLabel(kind);
    const PointColourKernel kernel(kind, PointColourArgs);
    ForEachSelectionSpan([&kernel](int, int x0, int x1, const TColor* in, TColor* out) {
        kernel.Apply(in + x0, out + x0, x1 - x0 + 1);
    });
    EndOperation();
}

void TForm2::ApplyMaxGrey() { PointColourOperation(MaxGrey); }
void TForm2::ApplyAverageGrey() { PointColourOperation(AverageGrey); }
void TForm2::ApplyYiqGrey() { PointColourOperation(YiqGrey); }
void TForm2::ApplyInvert() { PointColourOperation(Invert); }

void TForm2::ApplyWeightedGrey(float wr, float wg, float wb)
{
    PointColourArgs.Wr = wr;
    PointColourArgs.Wg = wg;
    PointColourArgs.Wb = wb;
    PointColourOperation(WeightedGrey);
}

void TForm2::ApplyContrast(float a, int b)
{
    PointColourArgs.A = a;
    PointColourArgs.B = b;
    PointColourOperation(Contrast);
}

void TForm2::ApplyBrightness(int b)
{
    PointColourArgs.B = b;
    PointColourOperation(Brightness);
}
