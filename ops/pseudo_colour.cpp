#include "ops/pseudo_colour.h"

#include "ops/luminance.h"
#include "ops/vectorisation.h"
#include "raster/convert.h"

#include <algorithm>

namespace {

// The luminance in the channels that the multiplier's bytes select: 1 for
// red, 0x100 for green, 0x10001 for red and blue...
QUORREL_VECTOR_CLONES
void SaturateLuminance(const TColor* in, TColor* out, int count, TColor channels)
{
    const YiqConstants k = Yiq();
    for (int i = 0; i < count; ++i) {
        const TColor p = in[i];
        out[i] = Luminance(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, k) * channels;
    }
}

// Each channel times 1000 over its luminance weight in thousandths, truncated
// and limited to 255: the same as the product with the weight's reciprocal
// in extended precision for every channel value. The division is a multiply
// by 1000 x 2^20 / weight rounded up, then a shift: for channels up to 255
// the excess stays below 2^-12, less than the smallest gap 1 / weight between
// a quotient's fraction and the next whole number, so the floor is the same.
constexpr TColor SpreadFactor(TColor weight) { return (1000u << 20) / weight + 1; }
inline TColor Spread(TColor channel, TColor factor) { return std::min<TColor>(255, (channel * factor) >> 20); }

QUORREL_VECTOR_CLONES
void SpreadChannels(const TColor* in, TColor* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const TColor p = in[i];
        out[i] = Spread(p & 0xFF, SpreadFactor(299)) | Spread((p >> 8) & 0xFF, SpreadFactor(587)) << 8
                 | Spread((p >> 16) & 0xFF, SpreadFactor(114)) << 16;
    }
}

inline TColor Expose(TColor channel, TColor level) { return channel < level ? 255 - channel : channel; }

QUORREL_VECTOR_CLONES
void ExposeChannels(const TColor* in, TColor* out, int count, TColor level)
{
    for (int i = 0; i < count; ++i) {
        const TColor p = in[i];
        out[i] = Expose(p & 0xFF, level) | Expose((p >> 8) & 0xFF, level) << 8
                 | Expose((p >> 16) & 0xFF, level) << 16;
    }
}

TColor SaturatedChannels(int kind)
{
    switch (kind) {
    case RedSaturation: return 0x000001;
    case GreenSaturation: return 0x000100;
    case BlueSaturation: return 0x010000;
    case YellowSaturation: return 0x000101;
    case CyanSaturation: return 0x010100;
    case MagentaSaturation: return 0x010001;
    default: return 0;
    }
}

}  // namespace

SpanKernel PseudoColourOperation(int kind, const OperationArguments&)
{
    if (kind == InverseYiq)
        return SpreadChannels;
    const TColor channels = SaturatedChannels(kind);
    return [channels](const TColor* in, TColor* out, int count) { SaturateLuminance(in, out, count, channels); };
}

SpanKernel ApplyExposure(const OperationArguments& arguments)
{
    const auto level = static_cast<TColor>(std::clamp(arguments.ExposureLevel, 1, 255));
    return [level](const TColor* in, TColor* out, int count) { ExposeChannels(in, out, count, level); };
}

QString CheckExposure(const QStringList& fields, OperationArguments& arguments)
{
    arguments.ExposureLevel = StrToInt(fields.value(0));
    if (arguments.ExposureLevel < 0 || arguments.ExposureLevel > 255)
        arguments.ExposureLevel = 128;
    return {};
}
