/*
 * Builds the split luminance constants that the header's formula needs, once and on first use, and
 * applies them to one colour.
 */
#include "ops/luminance.h"

#include <cmath>

const YiqConstants& Yiq()
{
    static const YiqConstants constants = [] {
        YiqConstants k{};
        const double weights[3] = {0.299, 0.587, 0.114};
        for (int i = 0; i < 3; ++i) {
            const auto scaled = static_cast<std::uint64_t>(std::ldexp(static_cast<long double>(weights[i]), 56));
            // Scaled is below 2^56, so this top part stays below 2^24.
            k.a[i] = static_cast<std::uint32_t>(scaled >> 32);
            k.c[i] = static_cast<std::uint32_t>((scaled >> 16) & 0xFFFF);
            k.d[i] = static_cast<std::uint32_t>(scaled & 0xFFFF);
        }
        return k;
    }();
    return constants;
}

int YiqLuminance(int r, int g, int b)
{
    return static_cast<int>(Luminance(r, g, b, Yiq()));
}
