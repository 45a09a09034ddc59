#include "ops/diffusion.h"

#include "ops/random_number.h"
#include "ops/vectorisation.h"
#include "raster/convert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The offset (value mod D) - D / 2 of a generator value (below 2^15) without
// a division: with l the bits of D and s = 15 + l, m = ceil(2^s / D) gives
// value / D = (value x m) >> s for every 15-bit value (division by an
// invariant integer), and value x m stays below 2^32.
struct OffsetRule {
    explicit OffsetRule(int degree) : degree(degree), half(degree / 2)
    {
        int bits = 0;
        while ((1 << bits) < degree)
            ++bits;
        shift = 15 + bits;
        multiplier = static_cast<std::uint32_t>(((std::uint64_t{1} << shift) + degree - 1) / degree);
    }
    int Offset(std::uint32_t value) const
    {
        const auto quotient = static_cast<int>((value * multiplier) >> shift);
        return static_cast<int>(value) - quotient * degree - half;
    }

    int degree, half, shift;
    std::uint32_t multiplier;
};

// The source of each selected pixel of row y, from xRight leftward, as an
// index into the picture: the pixel its two draws point to, or the pixel
// itself when that lies outside. Unsigned arithmetic: the index of an outside
// source may wrap, and is then not used.
QUORREL_VECTOR_CLONES
void FindSources(const std::uint32_t* __restrict draws, int count, int xRight, int y, int width, int height,
                 const OffsetRule rule, std::uint32_t* __restrict sources)
{
    const auto w = static_cast<std::uint32_t>(width);
    for (int j = 0; j < count; ++j) {
        const int x = xRight - j;
        const int sx = x + rule.Offset(draws[2 * j]);
        const int sy = y + rule.Offset(draws[2 * j + 1]);
        const bool inside = static_cast<unsigned>(sx) < w && static_cast<unsigned>(sy) < static_cast<unsigned>(height);
        sources[j] = inside ? static_cast<std::uint32_t>(sy) * w + static_cast<std::uint32_t>(sx)
                            : static_cast<std::uint32_t>(y) * w + static_cast<std::uint32_t>(x);
    }
}

// The draws go in the order of a walk from the bottom row up and from the
// right leftward, two per selected pixel; the rows are written top down, in
// address order, which streams much better, each starting the generator
// where its draws begin in that walk.
void Diffuse(OperationPass& pass, const OffsetRule& rule)
{
    const TBitmap& source = pass.Source;
    const TSelection& region = pass.Region;
    const int width = source.Width();
    const int height = source.Height();
    const TColor* pixels = source.Bits();
    TColor* target = pass.Target.OverwriteBits();
    const int x0 = std::max(region.SelLeft, 0);
    const int x1 = std::min(region.SelRight, width - 1);
    const int y0 = std::max(region.SelTop, 0);
    const int y1 = std::min(region.SelBottom, height - 1);
    const int count = std::max(x1 - x0 + 1, 0);
    const int drawsPerRow = 2 * count;
    std::vector<std::uint32_t> draws(drawsPerRow);
    std::vector<std::uint32_t> sources(count);
    const std::uint32_t start = RandomNumberState();
    for (int y = 0; y < height; ++y) {
        const TColor* in = pixels + static_cast<std::size_t>(y) * width;
        TColor* out = target + static_cast<std::size_t>(y) * width;
        if (y < y0 || y > y1 || count == 0) {
            std::memcpy(out, in, sizeof(TColor) * width);
        } else {
            std::memcpy(out, in, sizeof(TColor) * x0);
            std::memcpy(out + x1 + 1, in + x1 + 1, sizeof(TColor) * (width - 1 - x1));
            SetRandomNumberState(RandomNumberStateAfter(start, std::uint64_t(y1 - y) * drawsPerRow));
            DrawRandomNumbers(draws.data(), drawsPerRow);
            FindSources(draws.data(), count, x1, y, width, height, rule, sources.data());
            for (int x = x0; x <= x1; ++x)
                out[x] = pixels[sources[x1 - x]];
        }
        pass.Progress.ProgressTicks(width);
    }
    if (y0 <= y1)
        SetRandomNumberState(RandomNumberStateAfter(start, std::uint64_t(y1 - y0 + 1) * drawsPerRow));
}

}  // namespace

RasterKernel DiffusionOperation(const OperationArguments& arguments)
{
    const OffsetRule rule(arguments.DiffusionDegree);
    return [rule](OperationPass& pass) { Diffuse(pass, rule); };
}

QString CheckDiffusionDegree(const QStringList& fields, OperationArguments& arguments)
{
    arguments.DiffusionDegree = StrToInt(fields.value(0));
    if (arguments.DiffusionDegree < 3 || arguments.DiffusionDegree > 20)
        return "设置的扩散程度值错误";
    return {};
}
