#pragma once
// Small pictures for tests.
#include "raster/bitmap.h"
#include "raster/canvas.h"

#include <functional>
#include <vector>

// A width x height raster whose pixel (x, y) is colourAt(x, y).
void MakePicture(TBitmap& target, int width, int height, const std::function<TColor(int, int)>& colourAt);
// Every pixel, row by row.
std::vector<TColor> PixelsOf(const TBitmap& picture);
// A picture with varied colours: no two neighbouring pixels alike.
void MakeVariedPicture(TBitmap& target, int width, int height);
