/*
 * The two sources of a document's picture: reading a file through ReadPictureFile, or painting a
 * blank width by height bitmap in one solid colour.
 */
#include "core/picture_sources.h"

#include "raster/canvas.h"
#include "raster/picture_file.h"

void ReadPicture(const QString& fileName, TBitmap& picture) { ReadPictureFile(fileName, picture); }

void MakeBlankPicture(int width, int height, TColor colour, TBitmap& picture)
{
    picture.SetSize(width, height);
    TCanvas& canvas = *picture.Canvas();
    canvas.Brush.Color = colour;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    // The rectangle's right and bottom are the width and height themselves, so the fill covers
    // every pixel.
    canvas.FillRect({0, 0, width, height});
}
