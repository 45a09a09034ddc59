#include "ops/point_colour.h"

#include "raster/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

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

PointColourKernel::PointColourKernel(int kind, const OperationArguments& arguments)
    : kind_(kind), arguments_(arguments)
{
    switch (kind) {
    case Contrast:
        for (int c = 0; c < 256; ++c) {
            const TColor value = static_cast<TColor>(TruncateToChannel(
                static_cast<long double>(c) * arguments.LinearA + static_cast<long double>(arguments.LinearB)));
            channelTables_[0][c] = value;
            channelTables_[1][c] = value << 8;
            channelTables_[2][c] = value << 16;
        }
        break;
    case WeightedGrey: {
        const float weights[3] = {arguments.GreyWeightR, arguments.GreyWeightG, arguments.GreyWeightB};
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
            const double wr = arguments_.GreyWeightR, wg = arguments_.GreyWeightG, wb = arguments_.GreyWeightB;
            for (int i = 0; i < count; ++i) {
                const TColor p = in[i];
                const double sum = RedOf(p) * wr + GreenOf(p) * wg + BlueOf(p) * wb;
                out[i] = Grey(static_cast<std::uint32_t>(ClampedTruncation(sum)));
            }
        } else {
            // Weights too far apart in magnitude for doubles: the sums in
            // extended precision, so that no rounding moves a truncated value.
            const long double wr = arguments_.GreyWeightR, wg = arguments_.GreyWeightG, wb = arguments_.GreyWeightB;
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
        AddSaturated(in, out, count, arguments_.LinearB);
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

SpanKernel PointColourOperation(int kind, const OperationArguments& arguments)
{
    auto kernel = std::make_shared<const PointColourKernel>(kind, arguments);
    return [kernel](const TColor* in, TColor* out, int count) { kernel->Apply(in, out, count); };
}

QString CheckGreyWeights(const QStringList& fields, OperationArguments& arguments)
{
    arguments.GreyWeightR = StrToSingle(fields.value(0));
    arguments.GreyWeightG = StrToSingle(fields.value(1));
    arguments.GreyWeightB = StrToSingle(fields.value(2));
    const long double sum =
        static_cast<long double>(arguments.GreyWeightR) + arguments.GreyWeightG + arguments.GreyWeightB;
    if (sum > 1.01 || sum < 0.99)
        return "错误，应符合此要求：Wr+Wg+Wb=1";
    return {};
}

QString CheckContrast(const QStringList& fields, OperationArguments& arguments)
{
    arguments.LinearA = StrToSingle(fields.value(0));
    arguments.LinearB = StrToInt(fields.value(1));
    if (arguments.LinearA <= 0 || arguments.LinearA > 10)
        return "您设的a值不正确";
    return {};
}

QString CheckBrightness(const QStringList& fields, OperationArguments& arguments)
{
    arguments.LinearB = StrToInt(fields.value(0));
    return {};
}
