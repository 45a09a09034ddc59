// Block transfer: every raster-operation code, clipping against both rasters,
// blocks overlapping within one raster, and copy-on-write of shared buffers.
#include "raster/bit_blt.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using i64 = std::int64_t;

const std::uint32_t kAllCodes[] = {SRCCOPY, NOTSRCCOPY, MERGEPAINT, SRCPAINT, NOTSRCERASE, SRCERASE, SRCINVERT};

// The code's third byte is the operation's truth table: bit (2*S + D) of it
// is the result for source bit S and destination bit D.
TColor Combined(std::uint32_t rop, TColor s, TColor d)
{
    const unsigned table = (rop >> 16) & 0xFF;
    TColor result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned index = ((s >> bit) & 1) * 2 + ((d >> bit) & 1);
        result |= static_cast<TColor>((table >> index) & 1) << bit;
    }
    return result;
}

// Every pixel a different colour, distinct between the two rasters by seed.
void Pattern(TBitmap& bitmap, int width, int height, std::uint32_t seed)
{
    bitmap.SetSize(width, height);
    TColor* p = bitmap.MutableBits();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        p[i] = static_cast<TColor>((i + seed) * 2654435761u) & ColorMask;
}

struct Block {
    int X, Y, W, H, SX, SY;
};

// What the destination should hold, worked out pixel by pixel from copies of
// both rasters taken before the transfer.
std::vector<TColor> Expected(const std::vector<TColor>& dst, int dstW, int dstH, const std::vector<TColor>& src,
                             int srcW, int srcH, const Block& b, std::uint32_t rop)
{
    std::vector<TColor> out = dst;
    for (int y = 0; y < dstH; ++y) {
        for (int x = 0; x < dstW; ++x) {
            const i64 u = i64(x) - b.X, v = i64(y) - b.Y;
            if (u < 0 || v < 0 || u >= b.W || v >= b.H)
                continue;
            const i64 sx = b.SX + u, sy = b.SY + v;
            if (sx < 0 || sy < 0 || sx >= srcW || sy >= srcH)
                continue;
            TColor& d = out[static_cast<std::size_t>(y) * dstW + x];
            d = Combined(rop, src[static_cast<std::size_t>(sy) * srcW + sx], d);
        }
    }
    return out;
}

TEST(BitBltCodes, EachCodeCombinesSourceAndDestinationBitwise)
{
    // One pair whose bytes walk through all four bit combinations.
    const TColor s = 0x00F0CC, d = 0x0F3CAA;
    const struct {
        std::uint32_t Rop;
        TColor Result;
    } cases[] = {
        {SRCCOPY, 0x00F0CC},     {NOTSRCCOPY, 0xFF0F33}, {MERGEPAINT, 0xFF3FBB}, {SRCPAINT, 0x0FFCEE},
        {NOTSRCERASE, 0xF00311}, {SRCERASE, 0x00C044},   {SRCINVERT, 0x0FCC66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Rop);
        TBitmap source, destination;
        source.SetSize(1, 1);
        destination.SetSize(1, 1);
        source.MutableBits()[0] = s;
        destination.MutableBits()[0] = d;
        EXPECT_TRUE(BitBlt(destination, 0, 0, 1, 1, source, 0, 0, c.Rop));
        EXPECT_EQ(destination.Bits()[0], c.Result);
    }
}

// Every code on every pairing of a set of values, including all-zero,
// all-one and mixed channels; results never carry a top byte.
TEST(BitBltCodes, EachCodeOnATableOfValues)
{
    const TColor values[] = {0x000000, 0xFFFFFF, 0x123456, 0xFEDCBA, 0x00FF00, 0xA5A5A5, 0x5A5A5A, 0x010080};
    const int n = 8;
    for (std::uint32_t rop : kAllCodes) {
        SCOPED_TRACE(testing::Message() << std::hex << rop);
        TBitmap source, destination;
        source.SetSize(n, n);
        destination.SetSize(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                source.MutableScanLine(y)[x] = values[x];
                destination.MutableScanLine(y)[x] = values[y];
            }
        }
        ASSERT_TRUE(BitBlt(destination, 0, 0, n, n, source, 0, 0, rop));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                EXPECT_EQ(destination.ScanLine(y)[x], Combined(rop, values[x], values[y])) << x << "," << y;
    }
}

TEST(BitBltCodes, UnknownCodeChangesNothing)
{
    for (std::uint32_t rop : {0x00000000u, 0x00AA0029u, 0x00CC0021u, 0x00660045u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << std::hex << rop);
        TBitmap source, destination;
        Pattern(source, 4, 4, 1);
        Pattern(destination, 4, 4, 2);
        const std::vector<TColor> before = PixelsOf(destination);
        EXPECT_FALSE(BitBlt(destination, 0, 0, 4, 4, source, 0, 0, rop));
        EXPECT_EQ(PixelsOf(destination), before);
    }
}

// Only the part of the block inside both rasters is combined, each source
// pixel with the destination pixel at the matching offset.
TEST(BitBltClip, OnlyTheOverlapWithBothRastersIsCombined)
{
    const struct {
        const char* Name;
        Block B;
    } cases[] = {
        {"inside", {1, 1, 3, 2, 2, 1}},
        {"left of and above the destination", {-2, -1, 5, 4, 0, 0}},
        {"left of and above the source", {1, 1, 4, 4, -2, -3}},
        {"both negative", {-1, 2, 6, 3, -2, -1}},
        {"past the destination's far edges", {5, 4, 10, 10, 0, 0}},
        {"past the source's far edges", {0, 0, 10, 10, 3, 2}},
        {"beside the destination", {7, 0, 3, 3, 0, 0}},
        {"beside the source", {0, 0, 3, 3, 6, 0}},
        {"below the source", {0, 0, 3, 3, 0, -3}},
        {"no width", {1, 1, 0, 3, 0, 0}},
        {"negative height", {1, 1, 3, -2, 0, 0}},
        {"largest size", {0, 0, INT_MAX, INT_MAX, 1, 1}},
        {"largest size from far left", {INT_MIN, 0, INT_MAX, 3, 0, 0}},
        {"far source", {0, 0, 4, 4, INT_MAX, INT_MAX}},
    };
    const int dstW = 7, dstH = 6, srcW = 6, srcH = 5;
    for (const auto& c : cases) {
        for (std::uint32_t rop : {SRCCOPY, SRCERASE}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", code " << std::hex << rop);
            TBitmap source, destination;
            Pattern(source, srcW, srcH, 1000);
            Pattern(destination, dstW, dstH, 0);
            const std::vector<TColor> expected =
                Expected(PixelsOf(destination), dstW, dstH, PixelsOf(source), srcW, srcH, c.B, rop);
            const std::vector<TColor> sourceBefore = PixelsOf(source);
            EXPECT_TRUE(BitBlt(destination, c.B.X, c.B.Y, c.B.W, c.B.H, source, c.B.SX, c.B.SY, rop));
            EXPECT_EQ(PixelsOf(destination), expected);
            EXPECT_EQ(PixelsOf(source), sourceBefore);
        }
    }
}

TEST(BitBltClip, EmptyRasters)
{
    TBitmap empty, pixels;
    Pattern(pixels, 3, 3, 7);
    const std::vector<TColor> before = PixelsOf(pixels);
    EXPECT_TRUE(BitBlt(empty, 0, 0, 3, 3, pixels, 0, 0, SRCCOPY));
    EXPECT_TRUE(empty.Empty());
    EXPECT_TRUE(BitBlt(pixels, 0, 0, 3, 3, empty, 0, 0, SRCINVERT));
    EXPECT_EQ(PixelsOf(pixels), before);
}

// Source and destination the same raster: the result is as if the source
// block had been read completely before anything was written.
TEST(BitBltSameRaster, OverlappingBlocksReadTheOriginalPixels)
{
    const struct {
        const char* Name;
        Block B;
    } cases[] = {
        {"right along the same rows", {3, 1, 5, 4, 1, 1}},
        {"left along the same rows", {0, 2, 6, 3, 2, 2}},
        {"down", {1, 3, 6, 4, 1, 1}},
        {"up and left", {0, 0, 6, 4, 2, 3}},
        {"down and right", {2, 2, 6, 5, 1, 1}},
        {"onto itself", {1, 1, 5, 5, 1, 1}},
        {"partly off the raster", {5, 4, 9, 7, 0, 0}},
    };
    const int w = 9, h = 7;
    for (const auto& c : cases) {
        for (std::uint32_t rop : {SRCCOPY, SRCINVERT, NOTSRCERASE}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", code " << std::hex << rop);
            TBitmap bitmap;
            Pattern(bitmap, w, h, 3);
            const std::vector<TColor> before = PixelsOf(bitmap);
            const std::vector<TColor> expected = Expected(before, w, h, before, w, h, c.B, rop);
            EXPECT_TRUE(BitBlt(bitmap, c.B.X, c.B.Y, c.B.W, c.B.H, bitmap, c.B.SX, c.B.SY, rop));
            EXPECT_EQ(PixelsOf(bitmap), expected);
        }
    }
}

// A raster sharing its buffer with another: writing into one never shows in
// the other, whichever side of the transfer the other one is.
TEST(BitBltCopyOnWrite, SharedBuffersStaySeparate)
{
    for (std::uint32_t rop : {SRCCOPY, SRCPAINT}) {
        SCOPED_TRACE(testing::Message() << std::hex << rop);
        TBitmap source, destination, copy;
        Pattern(source, 5, 5, 11);
        Pattern(destination, 5, 5, 22);
        copy.Assign(destination);
        const std::vector<TColor> before = PixelsOf(destination);
        const Block b{1, 0, 3, 4, 0, 1};
        const std::vector<TColor> expected = Expected(before, 5, 5, PixelsOf(source), 5, 5, b, rop);
        EXPECT_TRUE(BitBlt(destination, b.X, b.Y, b.W, b.H, source, b.SX, b.SY, rop));
        EXPECT_EQ(PixelsOf(destination), expected);
        EXPECT_EQ(PixelsOf(copy), before);
        EXPECT_FALSE(copy.SharesPixelsWith(destination));
    }
    for (std::uint32_t rop : {SRCCOPY, SRCINVERT}) {
        SCOPED_TRACE(testing::Message() << "source shares, " << std::hex << rop);
        TBitmap source, destination;
        Pattern(source, 6, 5, 33);
        destination.Assign(source);
        const std::vector<TColor> before = PixelsOf(source);
        const Block b{1, 1, 5, 4, 0, 0};
        const std::vector<TColor> expected = Expected(before, 6, 5, before, 6, 5, b, rop);
        EXPECT_TRUE(BitBlt(destination, b.X, b.Y, b.W, b.H, source, b.SX, b.SY, rop));
        EXPECT_EQ(PixelsOf(destination), expected);
        EXPECT_EQ(PixelsOf(source), before);
    }
}

}   // namespace
