// Pixel blocks: the bytes held by all of them together, and, in the
// sanitizer build, a write past a large raster's end stopping the program.
#include "raster/pixel_buffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PixelBuffer, BytesInUseCountSmallAndLargeBlocksUntilTheyAreFreed)
{
    const std::size_t before = PixelBytesInUse();
    {
        PixelBuffer small(10 * 10);
        auto large = std::make_unique<PixelBuffer>(2000 * 1500);   // mapped outside the sanitizer build
        EXPECT_EQ(PixelBytesInUse(), before + 4 * (100 + 3'000'000));
        large.reset();
        EXPECT_EQ(PixelBytesInUse(), before + 4 * 100);
    }
    EXPECT_EQ(PixelBytesInUse(), before);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(PixelBufferDeathTest, AWritePastALargeRastersEndIsCaught)
{
    PixelBuffer large(2000 * 1500);
    volatile std::uint32_t* pixels = large.Data();
    EXPECT_DEATH(pixels[2000 * 1500] = 1, "heap-buffer-overflow");
}
#endif

}  // namespace
