#pragma once
// The pictures that Open and New make documents of.
#include "raster/bitmap.h"
#include "raster/colour.h"

#include <QString>

// Reads a picture file of any format read, told apart by its first bytes, into
// picture. Throws FileError or PictureError, leaving picture as it was, when
// the file cannot be read, is damaged, too large, or none of these formats.
void ReadPicture(const QString& fileName, TBitmap& picture);

// Makes picture width x height, filled with the colour; New titles it "新建".
void MakeBlankPicture(int width, int height, TColor colour, TBitmap& picture);
