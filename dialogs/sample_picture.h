#pragma once
// The colour picture shown in the grey-method comparison: a red flower on a
// green and blue ground, drawn by code (150 x 113 pixels in the comparison).
#include "raster/bitmap.h"

constexpr int SamplePictureWidth = 150;
constexpr int SamplePictureHeight = 113;

void PaintSamplePicture(TBitmap& target, int width = SamplePictureWidth, int height = SamplePictureHeight);
