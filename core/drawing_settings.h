#pragma once
// Drawing settings shared by all documents.
#include "raster/colour.h"

extern TColor LineColor;        // points, lines, outlines
extern TColor FillColor;        // fill of figures while FillTransparent is 0
extern TColor BackgroundColor;  // new canvases, clearing, the eraser
extern int PenWidth;            // 1..10
extern int FillTransparent;     // 1: figures are outlines only
extern int EraserRadius;        // 0..2: half side of the eraser's square
