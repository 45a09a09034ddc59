#pragma once
// The drawing settings that every document of a main window shares.
#include "raster/colour.h"

struct DrawingSettings {
    TColor LineColor = clBlack;        // points, lines, outlines
    TColor FillColor = clWhite;        // fill of figures while FillTransparent is 0
    TColor BackgroundColor = clWhite;  // new canvases, clearing, the eraser
    int PenWidth = 1;                  // 1..10
    int FillTransparent = 1;           // 1: figures are outlines only
    int EraserRadius = 0;              // 0..2: half side of the eraser's square
    TColor PickedColor = clWhite;      // the colour picker's last colour
};
