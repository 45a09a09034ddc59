#pragma once
// A JPEG picture decoded with libjpeg-turbo. Every libjpeg error, and every
// warning about damaged data, becomes a PictureError; nothing exits. Data that
// end after the last scan without the end-of-image marker are a whole picture.
// A photo comes out upright: the Exif Orientation it records is applied once,
// here, and a missing, unknown or damaged one leaves it as stored.
#include "raster/bitmap.h"

#include <QByteArray>
#include <QString>

class TJPEGImage {
public:
    // Decodes a file; throws FileError or PictureError and keeps the previous
    // picture on failure.
    void LoadFromFile(const QString& fileName);
    void LoadFromBytes(const QByteArray& data);

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    const TBitmap& Pixels() const { return pixels_; }

private:
    TBitmap pixels_;
};

// Decodes a JPEG file's bytes into target, as LoadFromBytes does.
void DecodeJpeg(const QByteArray& data, TBitmap& target);
