#include "core/incoming_picture.h"

#include "core/drawing_settings.h"
#include "core/program_state.h"
#include "raster/canvas.h"
#include "raster/picture_file.h"

void LoadIncomingPicture(const QString& fileName)
{
    ReadPictureFile(fileName, *IncomingBitmap, *JpegImage);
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
