/*
 * Fills the incoming picture that the next document window is made from. It either decodes a file,
 * choosing JPEG or BMP from its leading bytes, or paints a blank canvas of the New size in the
 * background colour.
 */
#include "core/incoming_picture.h"

#include "core/program_state.h"
#include "raster/bmp_codec.h"
#include "raster/exceptions.h"
#include "raster/files.h"
#include "raster/canvas.h"
#include "raster/jpeg_image.h"
#include "core/drawing_settings.h"

void LoadIncomingPicture(const QString& fileName)
{
    const QByteArray data = ReadWholeFile(fileName);
    TBitmap picture;
    // JPEG streams begin with the bytes FF D8 FF. The shared JpegImage decoder is used, and its
    // result is copied into the local bitmap.
    if (data.startsWith("\xFF\xD8\xFF")) {
        JpegImage->LoadFromBytes(data);
        picture.Assign(*JpegImage);
    } else if (data.startsWith("BM")) {
        DecodeBmp(data, picture);
    } else {
        throw PictureError(QString("文件“%1”不是BMP或JPEG图像。").arg(fileName));
    }
    // The globals are written only after decoding has succeeded, so a throw above leaves both as
    // they were.
    IncomingBitmap->Assign(picture);
    IncomingTitle = fileName;
}

void MakeBlankIncomingPicture()
{
    IncomingTitle = "新建";
    IncomingBitmap->SetSize(NewImageWidth, NewImageHeight);
    TCanvas& canvas = *IncomingBitmap->Canvas();
    canvas.Brush.Color = BackgroundColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect({0, 0, NewImageWidth, NewImageHeight});
}
