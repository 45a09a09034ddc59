#pragma once
// Writing JPEG files through libjpeg-turbo.
#include "raster/bitmap.h"
#include "raster/byte_sink.h"

#include <QByteArray>

constexpr int DefaultJpegQuality = 90;

// Encodes a raster as a baseline JPEG file of the given quality (1 to 100),
// colour halved in both directions (4:2:0), into the sink. Throws
// PictureError for an empty raster or a failure of libjpeg, bad_alloc when
// memory runs out, and what the sink throws.
void EncodeJpeg(const TBitmap& source, int quality, ByteSink& sink);
QByteArray EncodeJpeg(const TBitmap& source, int quality = DefaultJpegQuality);
