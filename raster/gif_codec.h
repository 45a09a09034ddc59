#pragma once
// GIF files through giflib: the first frame, drawn on the file's canvas of
// its background colour, its transparent pixels showing that colour.
#include "raster/bitmap.h"

#include <QByteArray>

// Decodes a GIF file's bytes into target; throws PictureError (target is
// left unchanged) for a damaged or oversized file, the size checked before
// the pixels are allocated.
void DecodeGif(const QByteArray& data, TBitmap& target);
