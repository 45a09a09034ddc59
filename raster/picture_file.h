#pragma once
// Reading a picture file whatever its name: BMP, JPEG and PNG are told apart
// by their first bytes.
#include "raster/bitmap.h"

#include <QByteArray>
#include <QString>

class TJPEGImage;

// Decodes the bytes of a BMP, JPEG or PNG file into target, the JPEG through
// the given decoder. Throws PictureError, naming the file, when the bytes are
// none of these formats, damaged or too large; target is then left unchanged.
void DecodePicture(const QByteArray& data, const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder);
// The same for a file; throws FileError when it cannot be read.
void ReadPictureFile(const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder);
// Writes a PNG file when the name ends in ".png", else a 24-bit BMP file,
// replacing an existing file only once the new one is complete.
void WritePictureFile(const QString& fileName, const TBitmap& picture);
