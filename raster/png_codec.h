#pragma once
// PNG files through libpng: reading every colour type and bit depth into
// 8-bit RGB, writing 8-bit RGB.
#include "raster/bitmap.h"
#include "raster/byte_sink.h"

#include <QByteArray>

// Decodes a PNG file's bytes into target. Palette and grey pictures become
// RGB, 16-bit channels are scaled to 8 bits, and the alpha channel is
// dropped: a transparent pixel keeps the colour stored under it. Throws
// PictureError (target is left unchanged) for a damaged, truncated or
// oversized file; the size is checked before any pixel buffer is allocated.
void DecodePng(const QByteArray& data, TBitmap& target);
// The level of PNG files unless told otherwise: the fastest, whose files of
// a photo are still about half the size of a BMP file.
constexpr int DefaultPngLevel = 1;

// Encodes a raster as an 8-bit RGB PNG file at a level from 0 (stored) to 9
// (smallest) into the sink: zlib's levels with libpng's choice of filter per
// row, but for level 1, the fastest, which takes each row's difference from
// the one above and codes runs.
void EncodePng(const TBitmap& source, int level, ByteSink& sink);
QByteArray EncodePng(const TBitmap& source, int level = DefaultPngLevel);
