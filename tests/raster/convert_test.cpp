// Converting dialog fields to numbers and numbers to text.
#include "raster/convert.h"
#include "raster/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Signs and surrounding spaces are accepted. The lowest int is written as -2147483647 - 1 because
// the literal 2147483648 does not fit in an int before it is negated. Overflow, hexadecimal,
// fractions, exponents and full-width digits are refused.
TEST(Convert, Integers)
{
    const std::pair<const char*, int> good[] = {{"0", 0}, {"128", 128}, {"-5", -5}, {"+7", 7}, {" 42 ", 42},
                                                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(StrToInt(text), value) << text;
    for (const char* bad : {"", " ", "abc", "12a", "1.5", "1e3", "2147483648", "--1", "0x10", "１２"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConvertError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(bad)));
        }
    }
}

// Leading or trailing decimal points and exponents are accepted. Decimal commas, inf, nan,
// hexadecimal floats and 1e40, which is beyond float's range, are refused.
TEST(Convert, NumbersBecomeTheNearestFloat)
{
    const std::pair<const char*, float> good[] = {{"0.30", 0.3f}, {"1.0", 1.0f}, {".5", 0.5f}, {"5.", 5.0f},
                                                  {"-0.25", -0.25f}, {"1e-3", 0.001f}, {" 10 ", 10.0f}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(StrToSingle(text), value) << text;
    for (const char* bad : {"", "abc", "1,5", "0._0", "inf", "nan", "0x1p3", "1e40", "."})
        EXPECT_THROW(StrToSingle(bad), ConvertError) << bad;
}

// 1 - 0.9L is not exactly 0.1 as a long double, yet the fifteen-digit shortest text is "0.1".
TEST(Convert, ShortestTextWithFifteenDigits)
{
    const std::pair<long double, const char*> cases[] = {
        {1.0L, "1"}, {1 + 0.1L, "1.1"}, {1 - 0.1L, "0.9"}, {1 - 0.9L, "0.1"}, {1 + 0.1L * 100, "11"}, {0.5L, "0.5"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value), text);
}

}  // namespace
