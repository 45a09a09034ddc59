#include "raster/picture_file.h"

#include "raster/bmp_codec.h"
#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/files.h"
#include "raster/jpeg_image.h"
#include "raster/png_codec.h"

void DecodePicture(const QByteArray& data, const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder)
{
    if (data.startsWith("\xFF\xD8\xFF")) {
        jpegDecoder.LoadFromBytes(data);
        target.Assign(jpegDecoder);
    } else if (data.startsWith("BM")) {
        DecodeBmp(data, target);
    } else if (data.startsWith("\x89PNG\r\n\x1A\n")) {
        DecodePng(data, target);
    } else {
        throw PictureError(Messages::NotAPicture(fileName));
    }
}

void ReadPictureFile(const QString& fileName, TBitmap& target, TJPEGImage& jpegDecoder)
{
    DecodePicture(ReadWholeFile(fileName), fileName, target, jpegDecoder);
}

void WritePictureFile(const QString& fileName, const TBitmap& picture)
{
    const bool png = fileName.endsWith(".png", Qt::CaseInsensitive);
    WriteWholeFile(fileName, png ? EncodePng(picture) : EncodeBmp24(picture));
}
