#pragma once
// The largest picture the program accepts, checked from a file's header
// before any pixel buffer is allocated.
#include <cstdint>

// 256 megapixels. The fuzz targets are built with a smaller limit, so that
// the sanitizers' cost of clearing a gigabyte does not stall them.
#ifndef QUORREL_MAX_PICTURE_PIXELS
#define QUORREL_MAX_PICTURE_PIXELS 256'000'000
#endif
constexpr std::int64_t MaxPicturePixels = QUORREL_MAX_PICTURE_PIXELS;

// Throws PictureError when width x height is not a usable picture size.
void CheckPictureSize(std::int64_t width, std::int64_t height);
