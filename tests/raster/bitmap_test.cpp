// Rasters: copy on write, sizes, running out of memory, and the view Qt
// paints.
#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// Assign shares one buffer across chained copies: third is assigned from copy yet still shares
// with original. A write through the canvas or a mutable scan line detaches only the raster that
// writes.
TEST(Bitmap, AssignSharesPixelsUntilEitherSideWrites)
{
    TBitmap original, copy, third;
    MakeVariedPicture(original, 5, 3);
    const std::vector<TColor> pixels = PixelsOf(original);
    copy.Assign(original);
    third.Assign(copy);
    EXPECT_TRUE(copy.SharesPixelsWith(original));
    EXPECT_TRUE(third.SharesPixelsWith(original));
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.Height(), 3);

    // Writing through copy's canvas detaches copy alone, so third and original keep sharing the
    // untouched buffer.
    copy.Canvas()->SetPixel(2, 1, 0x0000FF);
    EXPECT_FALSE(copy.SharesPixelsWith(original));
    EXPECT_TRUE(third.SharesPixelsWith(original));
    EXPECT_EQ(PixelsOf(original), pixels);
    EXPECT_EQ(copy.Canvas()->Pixel(2, 1), 0x0000FFu);

    original.MutableScanLine(0)[0] = 0x123456;   // the writer detaches, the other copy keeps its view
    // After original detaches, third keeps the old buffer, so its first pixel still has its
    // earlier value.
    EXPECT_EQ(third.Canvas()->Pixel(0, 0), pixels[0]);
    EXPECT_EQ(original.Canvas()->Pixel(0, 0), 0x123456u);
}

TEST(Bitmap, OverwriteBitsGivesAFreshBufferOnlyWhenShared)
{
    TBitmap a, b;
    MakeVariedPicture(a, 4, 4);
    b.Assign(a);
    const std::vector<TColor> pixels = PixelsOf(a);
    // b shares a's buffer here, so OverwriteBits has to give b a buffer of its own.
    TColor* fresh = b.OverwriteBits();
    EXPECT_FALSE(b.SharesPixelsWith(a));
    EXPECT_EQ(b.OverwriteBits(), fresh);   // own buffer: reused
    // A write through the pointer OverwriteBits returned must not reach a's pixels.
    fresh[0] = 1;
    EXPECT_EQ(PixelsOf(a), pixels);
}

TEST(Bitmap, PixelAccessOutsideTheRaster)
{
    TBitmap picture;
    MakePicture(picture, 3, 2, [](int, int) { return clBlack; });
    // Each point misses the 3-by-2 raster on one side, and the last misses on both. Reads give
    // OutsideColor, and the all-black check below shows the writes were dropped.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-100, 500}}) {
        EXPECT_EQ(picture.Canvas()->Pixel(x, y), OutsideColor);
        picture.Canvas()->SetPixel(x, y, clWhite);
    }
    EXPECT_EQ(PixelsOf(picture), std::vector<TColor>(6, clBlack));
    picture.Canvas()->SetPixel(1, 1, 0xFFABCDEF);   // the top byte never gets in
    EXPECT_EQ(picture.Canvas()->Pixel(1, 1), 0x00ABCDEFu);
}

TEST(Bitmap, SizesAndEmptiness)
{
    TBitmap picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Canvas()->Pixel(0, 0), OutsideColor);
    picture.SetSize(7, 2);
    // Four bytes per pixel: 7 × 2 × 4 = 56.
    EXPECT_EQ(picture.BufferBytes(), 7u * 2 * 4);
    // A zero height empties the raster and its buffer size falls to 0. A negative width also
    // leaves it empty.
    picture.SetHeight(0);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.BufferBytes(), 0u);
    picture.SetSize(-3, 4);
    EXPECT_TRUE(picture.Empty());
}

// FailPixelAllocationAfter(0) makes the next pixel allocation throw bad_alloc. Each case must then
// leave size, sharing and pixels unchanged.
TEST(Bitmap, PixelsThatCannotBeHadLeaveTheRasterAsItWas)
{
    const struct {
        const char* what;
        std::function<void(TBitmap&)> needingPixels;
    } cases[] = {
        {"a new size", [](TBitmap& picture) { picture.SetSize(6, 6); }},
        {"a write to shared pixels", [](TBitmap& picture) { picture.MutableBits()[0] = 0; }},
        {"an overwrite of shared pixels", [](TBitmap& picture) { picture.OverwriteBits()[0] = 0; }},
    };
    for (const auto& c : cases) {
        TBitmap picture, sharer;
        MakeVariedPicture(picture, 4, 3);
        sharer.Assign(picture);
        const std::vector<TColor> pixels = PixelsOf(picture);
        FailPixelAllocationAfter(0);
        EXPECT_THROW(c.needingPixels(picture), std::bad_alloc) << c.what;
        // The throw uses up the pending failure, so no failure is left waiting for later code.
        EXPECT_FALSE(PixelAllocationFailurePending());
        EXPECT_EQ(picture.Width(), 4) << c.what;
        EXPECT_EQ(picture.Height(), 3) << c.what;
        EXPECT_TRUE(picture.SharesPixelsWith(sharer)) << c.what;
        EXPECT_EQ(PixelsOf(picture), pixels) << c.what;
        // The failure happens once; the next try gets its pixels.
        c.needingPixels(picture);
        // The retry got its pixels, so picture no longer shares with sharer.
        EXPECT_FALSE(picture.SharesPixelsWith(sharer)) << c.what;
    }
}

TEST(Bitmap, SwapExchangesSizeAndPixels)
{
    TBitmap a, b;
    MakeVariedPicture(a, 4, 3);
    const std::vector<TColor> pixels = PixelsOf(a);
    // BufferId is recorded so the test can show that Swap moves the buffer itself.
    const void* buffer = a.BufferId();
    a.Swap(b);
    EXPECT_TRUE(a.Empty());
    // The emptied side reads like a fresh raster and gives OutsideColor at (0, 0).
    EXPECT_EQ(a.Canvas()->Pixel(0, 0), OutsideColor);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.BufferId(), buffer);
    EXPECT_EQ(PixelsOf(b), pixels);
}

TEST(Bitmap, TheQtViewShowsTheSameColoursWithoutCopying)
{
    TBitmap picture;
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    MakePicture(picture, 3, 1, [&](int x, int) { return colours[x]; });
    // AsQImage wraps the raster's own bytes, so constBits equals Bits and no pixels are copied.
    const QImage view = picture.AsQImage();
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(picture.Bits()));
    // The TColor 0x0000FF shows as red in Qt, so red is in the low byte. Converting to RGB32 must
    // keep the colours.
    EXPECT_EQ(view.pixelColor(0, 0).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(view.pixelColor(1, 0).rgb(), qRgb(0, 255, 0));
    EXPECT_EQ(view.pixelColor(2, 0).rgb(), qRgb(0, 0, 255));
    EXPECT_EQ(view.convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
