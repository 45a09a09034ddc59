#pragma once
// Rows of pixels at three bytes each, as BMP files store them (blue first)
// and PNG files (red first).
#include "raster/colour.h"

enum class ByteOrder { Rgb, Bgr };

// Writes width pixels as 3 x width bytes.
void PackThreeByteRow(const TColor* in, int width, unsigned char* out, ByteOrder order);
