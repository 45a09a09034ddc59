#pragma once
// Pictures as NumPy arrays: (height, width, 3) bytes, red, green and blue,
// the top row first. Arrays come in with any strides, views and read-only
// ones included, and are never written; arrays go out new and C-contiguous.
// The copies touch no Python object, so they run without Python's lock.
#include "raster/bitmap.h"

#include <pybind11/numpy.h>

#include <cstddef>
#include <cstdint>

// Where a picture array's bytes are: (0, 0)'s red byte and the steps, in
// bytes and of either sign, to the next row, pixel and channel.
struct RgbView {
    const std::uint8_t* First = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t RowStep = 0;
    std::ptrdiff_t PixelStep = 0;
    std::ptrdiff_t ChannelStep = 0;
};

// An object checked as a picture: whatever NumPy takes as an array, of
// element type uint8 and shape (H, W, 3) within the program's size limit.
// Raises TypeError for another element type or an object that is no array,
// ValueError for another shape or size. Keeps the array alive.
class PictureArray {
public:
    explicit PictureArray(pybind11::handle object);
    const RgbView& View() const { return view_; }

private:
    pybind11::array array_;
    RgbView view_;
};

// Makes the raster the view's picture.
void CopyRgbToBitmap(const RgbView& view, TBitmap& bitmap);
// Writes the raster as rows of R, G, B bytes, Width x Height x 3 of them.
void CopyBitmapToRgb(const TBitmap& bitmap, std::uint8_t* rgb);
// A new C-contiguous array for a picture of that size, its bytes unset.
pybind11::array_t<std::uint8_t> NewPictureArray(int width, int height);
