#pragma once
// The primary screen: the area that windows take on it, and its pixels.
#include "raster/bitmap.h"

#include <QRect>

namespace Screen {

// The whole screen in the coordinates of windows, which a scale factor
// makes smaller than the screen's pixels.
QRect Area();
// Where a window of the wanted frame goes in a free area: where it is
// when the area holds it; otherwise no larger than the area and moved
// inside it.
QRect FitInside(const QRect& wanted, const QRect& free);
// The wanted frame fitted into the screen's free area (without the
// desktop's panels).
QRect FitOnScreen(const QRect& wanted);
// Copies the whole screen into target at its own resolution, one picture
// pixel per screen pixel. Throws PlatformError, leaving target as it was,
// when the window system does not let the program read the screen.
void CopyScreen(TBitmap& target);

}  // namespace Screen
