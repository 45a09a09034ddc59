#pragma once
// Pictures with an alpha channel open as seen over white paper.
#include "raster/colour.h"

#include <cstddef>

// Pixels whose top byte holds an alpha that each colour channel is already
// multiplied by (R, G, B, A bytes in memory, as libtiff and libwebp give
// them) become the colour over white: each channel gains 255 - alpha, and
// the top byte is cleared. Opaque pixels keep their colour.
void ComposePremultipliedOverWhite(TColor* pixels, std::size_t count);
