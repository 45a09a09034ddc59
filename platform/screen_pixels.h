#pragma once
// The screen's size and pixels.
#include "raster/bitmap.h"

namespace Screen {

int Width();
int Height();
// Copies the whole primary screen into target. Throws PlatformError, leaving
// target as it was, when the window system does not let the program read
// the screen.
void CopyScreen(TBitmap& target);

}  // namespace Screen
