#pragma once
// PNG files through libpng: reading every colour type and bit depth into
// 8-bit RGB, writing 8-bit RGB.
#include "raster/bitmap.h"

#include <QByteArray>

// Decodes a PNG file's bytes into target. Palette and grey pictures become
// RGB, 16-bit channels are scaled to 8 bits, and the alpha channel is
// dropped: a transparent pixel keeps the colour stored under it. Throws
// PictureError (target is left unchanged) for a damaged, truncated or
// oversized file; the size is checked before any pixel buffer is allocated.
void DecodePng(const QByteArray& data, TBitmap& target);
// Encodes a raster as an 8-bit RGB PNG file.
QByteArray EncodePng(const TBitmap& source);
