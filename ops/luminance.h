#pragma once
// The colour-system luminance R x 0.299 + G x 0.587 + B x 0.114 with the
// double constants, summed exactly (as in 64-bit-mantissa arithmetic) and
// truncated; in an inline form that per-pixel loops vectorise.
#include <cstdint>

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

const YiqConstants& Yiq();

inline std::uint32_t Luminance(std::uint32_t r, std::uint32_t g, std::uint32_t b, const YiqConstants& k)
{
    const std::uint32_t p = r * k.a[0] + g * k.a[1] + b * k.a[2];
    const std::uint32_t u = r * k.c[0] + g * k.c[1] + b * k.c[2];
    const std::uint32_t v = r * k.d[0] + g * k.d[1] + b * k.d[2];
    return (p + ((u + (v >> 16)) >> 16)) >> 24;
}

// The same for one colour.
int YiqLuminance(int r, int g, int b);
