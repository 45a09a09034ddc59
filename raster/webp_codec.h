#pragma once
// WebP files through libwebp: lossy and lossless pictures, the first frame
// of an animation, alpha composed over white.
#include "raster/bitmap.h"

#include <QByteArray>

// Decodes a WebP file's bytes into target; throws PictureError (target is
// left unchanged) for a damaged, unsupported or oversized file, the size
// checked before the pixels are allocated.
void DecodeWebp(const QByteArray& data, TBitmap& target);
