#pragma once
// The colour picker's numbers on the status bar.
#include "raster/colour.h"

#include <QString>

// "RGB: (R,G,B)" for the status bar.
QString RgbStatusText(TColor c);
