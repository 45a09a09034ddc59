// The colour-system luminance against exact arithmetic.
#include "ops/point_colour.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// The double nearest a decimal as an exact fraction m / 2^56.
__int128 Scaled56(double constant) { return static_cast<__int128>(std::ldexp(static_cast<long double>(constant), 56)); }

// Scales each weight to a 128-bit integer numerator over 2^56, so the weighted sum of three 8-bit
// channels has no rounding; each term is at most about 255 × 2^56, far inside the 128-bit range.
int ExactLuminance(int r, int g, int b)
{
    const __int128 sum = r * Scaled56(0.299) + g * Scaled56(0.587) + b * Scaled56(0.114);
    return static_cast<int>(sum >> 56);   // non-negative, so the shift truncates
}

int ExtendedLuminance(int r, int g, int b)
{
    const long double sum = static_cast<long double>(r) * 0.299 + static_cast<long double>(g) * 0.587
                            + static_cast<long double>(b) * 0.114;
    return static_cast<int>(sum);
}

TEST(YiqLuminance, ConstantsAreWholeMultiplesOfTwoToTheMinus56)
{
    // Each double weight is at least 2^-4, so its last mantissa bit is worth at most 2^-56;
    // scaling by 2^56 must give a whole number, and that is what makes Scaled56 exact.
    for (double constant : {0.299, 0.587, 0.114})
        EXPECT_EQ(std::ldexp(static_cast<long double>(constant), 56),
                  std::floor(std::ldexp(static_cast<long double>(constant), 56)));
}

TEST(YiqLuminance, TruncationTakesOneLevelOffGreysAndWholesums)
{
    EXPECT_EQ(YiqLuminance(0, 0, 0), 0);
    // A grey v must come out as v - 1, so the three double weights together sum just under 1.
    for (int v = 1; v < 256; ++v)
        ASSERT_EQ(YiqLuminance(v, v, v), v - 1) << v;
    EXPECT_EQ(YiqLuminance(255, 255, 255), 254);
    // Worked case: 178 × 0.299 + 47 × 0.587 + 45 × 0.114 is about 53.222 + 27.589 + 5.130 =
    // 85.941, which truncates to 85.
    EXPECT_EQ(YiqLuminance(178, 47, 45), 85);
}

TEST(YiqLuminance, EqualsExactAndExtendedArithmeticForEveryColour)
{
    // All 16,777,216 colours are checked. FAIL() ends the test at the first mismatch and prints
    // the colour with all three results.
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const int value = YiqLuminance(r, g, b);
                if (value != ExactLuminance(r, g, b) || value != ExtendedLuminance(r, g, b))
                    FAIL() << r << "," << g << "," << b << ": " << value << " exact " << ExactLuminance(r, g, b)
                           << " extended " << ExtendedLuminance(r, g, b);
            }
}

TEST(YiqLuminance, PlainDoubleArithmeticWouldDifferSomewhere)
{
    // Guards the reason for the exact sum: double rounding changes results.
    int differences = 0;
    // Green steps by 3 and blue by 5, so 256 × 86 × 52 = 1,144,832 colours are sampled.
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 5) {
                // volatile makes the sum be stored as a double before it is truncated.
                volatile double sum = r * 0.299 + g * 0.587 + b * 0.114;
                differences += static_cast<int>(sum) != YiqLuminance(r, g, b);
            }
    EXPECT_GT(differences, 0);
}

}  // namespace
