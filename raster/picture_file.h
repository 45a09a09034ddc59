#pragma once
// Reading a picture file whatever its name: BMP and JPEG are told apart by
// their first bytes.
#include "raster/bitmap.h"

#include <QByteArray>
#include <QString>

class TJPEGImage;

// Decodes the bytes of a BMP or JPEG file into target, the JPEG through the
// given decoder. Throws PictureError, naming the file, when the bytes are
// neither format, damaged or too large; target is then left unchanged.
void DecodePicture(const QByteArray& data, const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder);
// The same for a file; throws FileError when it cannot be read.
void ReadPictureFile(const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder);
