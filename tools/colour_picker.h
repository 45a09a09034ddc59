#pragma once
// The colour last read by the colour picker, white until the first pick.
#include "raster/colour.h"

#include <QString>

extern TColor PickedColor;

// "RGB: (R,G,B)" for the status bar.
QString RgbStatusText(TColor c);
