#pragma once
// TIFF files through libtiff: the first page of any layout libtiff can turn
// into RGBA (8-bit RGB, RGBA, grey and palette pictures among them,
// uncompressed, LZW, Deflate or PackBits), alpha composed over white.
#include "raster/bitmap.h"

#include <QByteArray>

// Decodes a TIFF file's bytes into target; throws PictureError (target is
// left unchanged) for a damaged, unsupported or oversized file, the size
// checked before the pixels are allocated.
void DecodeTiff(const QByteArray& data, TBitmap& target);
