#pragma once
// Shared by the benchmarks: a headless application, a big document in the
// pool with a palette, and the cost of one memcpy of the same picture.
#include "core/document_window.h"

#include <memory>

namespace bench {

constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;

// A document of a varied 4000 x 3000 picture in pool slot 0, made once.
TForm2& BigDocument();
// Seconds for one memcpy between two picture-sized buffers.
double TimeOneMemcpy();
// Bytes of distinct pixel buffers held by the shown raster and the slots.
std::size_t HeldPixelBytes(const TForm2& document);

}  // namespace bench
