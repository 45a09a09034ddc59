#pragma once
// The largest picture the program accepts, checked from a file's header
// before any pixel buffer is allocated.
#include <cstdint>

constexpr std::int64_t MaxPicturePixels = 256'000'000;   // 256 megapixels

// Throws PictureError when width x height is not a usable picture size.
void CheckPictureSize(std::int64_t width, std::int64_t height);
