// Rows of three-byte pixels: every width, whatever is left over after the
// groups of four, gives exactly its 3 x width bytes in either order, and
// nothing past them (a buffer of that size alone, checked by the sanitizer
// build).
#include "raster/three_byte_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ThreeByteRows, EveryWidthGivesItsBytesInEitherOrderAndNoMore)
{
    for (int width = 1; width <= 21; ++width) {
        std::vector<TColor> row;
        for (int x = 0; x < width; ++x)
            row.push_back(PackColor(x * 11 + 1, x * 7 + 100, 255 - x * 5));
        for (ByteOrder order : {ByteOrder::Rgb, ByteOrder::Bgr}) {
            SCOPED_TRACE(width);
            std::vector<unsigned char> packed(static_cast<std::size_t>(width) * 3);
            PackThreeByteRow(row.data(), width, packed.data(), order);
            std::vector<unsigned char> expected;
            for (TColor c : row) {
                const int first = order == ByteOrder::Rgb ? RedOf(c) : BlueOf(c);
                const int last = order == ByteOrder::Rgb ? BlueOf(c) : RedOf(c);
                expected.insert(expected.end(), {static_cast<unsigned char>(first),
                                                 static_cast<unsigned char>(GreenOf(c)),
                                                 static_cast<unsigned char>(last)});
            }
            EXPECT_EQ(packed, expected);
        }
    }
}

}  // namespace
