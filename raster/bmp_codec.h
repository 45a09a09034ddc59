#pragma once
// BMP files: reading every common variant, writing 24 bits per pixel.
#include "raster/bitmap.h"
#include "raster/byte_sink.h"

#include <QByteArray>

// Decodes a BMP file's bytes into target; throws PictureError (target is left
// unchanged) for a damaged, unsupported or oversized file.
void DecodeBmp(const QByteArray& data, TBitmap& target);
// Encodes a raster as a 24-bit bottom-up BMP file into the sink, a band of
// rows at a time; throws PictureError for an empty or too large raster.
void EncodeBmp24(const TBitmap& source, ByteSink& sink);
QByteArray EncodeBmp24(const TBitmap& source);
