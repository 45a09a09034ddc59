#include "ops/point_colour.h"

#include "ops/vectorisation.h"
#include "raster/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#ifdef QUORREL_SSE2_INTRINSICS
#include <emmintrin.h>
#endif

namespace {

constexpr TColor Grey(std::uint32_t value) { return value * 0x010101u; }

// Truncates an extended value toward zero and clamps it to 0..255.
int TruncateToChannel(long double value)
{
    if (value >= 255)
        return 255;
    return value > 0 ? static_cast<int>(value) : 0;
}

// The number of fraction bits of a float: it is m / 2^bits with an integer m.
int FractionBits(float value)
{
    if (value == 0.0f)
        return 0;
    int exponent = 0;
    std::frexp(value, &exponent);   // value = f x 2^exponent, f of 24 bits
    long double m = std::ldexp(static_cast<long double>(value), 24 - exponent);
    int bits = 24 - exponent;
    while (std::fmod(m, 2.0L) == 0) {
        m /= 2;
        --bits;
    }
    return bits;
}

// A float weight is m / 2^e with an integer m of at most 24 bits. With s the
// largest e of the three, every weight times 2^s is an integer M and the sum
// N = R Mr + G Mg + B Mb is exact; the truncated, clamped grey is
// floor(N / 2^s) clamped (truncation and floor differ only below 0, which
// clamps to 0 either way). Scaled to 2^32 when s < 32, each M is split into
// 32-bit pieces; then floor(N / 2^32) = P + ((U + (V >> 16)) >> 16) with P,
// U and V the channel sums with the pieces A, C and D, shifted right by
// s - 32 when s > 32. Valid while every scaled |M| < 2^46, so that P fits.
bool IntegerWeightsOf(const float (&weights)[3], PointColourKernel::IntegerWeights& integer)
{
    int s = 0;
    for (float w : weights)
        s = std::max(s, FractionBits(w));
    const int scale = std::max(s, 32);
    integer.shift = std::min(s > 32 ? s - 32 : 0, 31);
    for (int k = 0; k < 3; ++k) {
        const long double scaled = std::ldexp(static_cast<long double>(weights[k]), scale);
        if (std::fabs(scaled) >= std::ldexp(1.0L, 46))
            return false;
        const auto m = static_cast<std::int64_t>(scaled);
        integer.a[k] = static_cast<std::int32_t>(m >> 32);   // floor, so the rest is 0..2^32 - 1
        const auto rest = static_cast<std::uint32_t>(m);       // m modulo 2^32
        integer.c[k] = rest >> 16;
        integer.d[k] = rest & 0xFFFF;
    }
    return true;
}

inline std::uint32_t WeightedGreyOf(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                    const PointColourKernel::IntegerWeights& w)
{
    const std::int32_t p = static_cast<std::int32_t>(r) * w.a[0] + static_cast<std::int32_t>(g) * w.a[1]
                           + static_cast<std::int32_t>(b) * w.a[2];
    const std::uint32_t u = r * w.c[0] + g * w.c[1] + b * w.c[2];
    const std::uint32_t v = r * w.d[0] + g * w.d[1] + b * w.d[2];
    const std::int32_t floorSum = (p + static_cast<std::int32_t>((u + (v >> 16)) >> 16)) >> w.shift;
    return static_cast<std::uint32_t>(std::clamp(floorSum, 0, 255));
}

// For 0 <= a < 2^16 and |b| <= 2^24: a = m / 2^s exactly, and c x a + b,
// truncated and clamped, is ((c x m) >> s) + b clamped: c x m < 2^32 is
// exact, and b, an integer, moves no fraction (floor and truncation differ
// only below 0, which clamps to 0 either way).
bool IntegerFactorOf(float a, int b, PointColourKernel::IntegerFactor& factor)
{
    if (!(a >= 0.0f && a < 65536.0f) || std::abs(b) > (1 << 24))
        return false;
    const int bits = FractionBits(a);
    factor.offset = b;
    if (bits > 31) {   // c x a < 1 for every channel
        factor.m = 0;
        factor.shift = 0;
    } else {
        factor.shift = std::max(bits, 0);
        factor.m = static_cast<std::uint32_t>(std::ldexp(static_cast<long double>(a), factor.shift));
    }
    return true;
}

inline std::uint32_t ScaledChannel(std::uint32_t c, const PointColourKernel::IntegerFactor& f)
{
    return static_cast<std::uint32_t>(std::clamp(static_cast<std::int32_t>((c * f.m) >> f.shift) + f.offset, 0, 255));
}

// c + b clamped to 0..255 for the three channels of every pixel. With SSE2
// sixteen channels at a time by saturating byte arithmetic; the fourth byte
// of each pixel gets 0 + 0.
void AddSaturated(const TColor* in, TColor* out, int count, int offset)
{
    int i = 0;
#ifdef QUORREL_SSE2_INTRINSICS
    const int magnitude = std::min(std::abs(offset), 255);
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
        integerForm_ = IntegerFactorOf(arguments.LinearA, arguments.LinearB, factor_);
        for (int c = 0; c < 256 && !integerForm_; ++c) {
            const TColor value = static_cast<TColor>(TruncateToChannel(
                static_cast<long double>(c) * arguments.LinearA + static_cast<long double>(arguments.LinearB)));
            channelTables_[0][c] = value;
            channelTables_[1][c] = value << 8;
            channelTables_[2][c] = value << 16;
        }
        break;
    case WeightedGrey: {
        const float weights[3] = {arguments.GreyWeightR, arguments.GreyWeightG, arguments.GreyWeightB};
        integerForm_ = IntegerWeightsOf(weights, weights_);
        break;
    }
    default:
        break;
    }
}

QUORREL_VECTOR_CLONES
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
        if (integerForm_) {
            const IntegerWeights w = weights_;
            for (int i = 0; i < count; ++i) {
                const TColor p = in[i];
                out[i] = Grey(WeightedGreyOf(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, w));
            }
        } else {
            // Weights too far apart in magnitude for the integer form: the
            // sums in extended precision.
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
        if (integerForm_) {
            const IntegerFactor f = factor_;
            for (int i = 0; i < count; ++i) {
                const TColor p = in[i];
                out[i] = ScaledChannel(p & 0xFF, f) | ScaledChannel((p >> 8) & 0xFF, f) << 8
                         | ScaledChannel((p >> 16) & 0xFF, f) << 16;
            }
            break;
        }
        // Otherwise one table per channel, each value already in its
        // channel's place.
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

namespace {

// The offset comes from a track bar in the dialogs, which cannot leave this
// range; typed elsewhere it is checked.
QString CheckOffset(int b)
{
    if (b < -255 || b > 255)
        return "b的值必须在-255到255之间";
    return {};
}

}  // namespace

QString CheckContrast(const QStringList& fields, OperationArguments& arguments)
{
    arguments.LinearA = StrToSingle(fields.value(0));
    arguments.LinearB = StrToInt(fields.value(1));
    if (arguments.LinearA <= 0 || arguments.LinearA > 10)
        return "您设的a值不正确";
    return CheckOffset(arguments.LinearB);
}

QString CheckBrightness(const QStringList& fields, OperationArguments& arguments)
{
    arguments.LinearB = StrToInt(fields.value(0));
    return CheckOffset(arguments.LinearB);
}
