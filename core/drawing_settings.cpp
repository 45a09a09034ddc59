/*
 * Program-wide drawing defaults: black lines, white fill and background, a one-pixel pen and
 * outline-only figures.
 */
#include "core/drawing_settings.h"

TColor LineColor = clBlack;
TColor FillColor = clWhite;
TColor BackgroundColor = clWhite;
int PenWidth = 1;
int FillTransparent = 1;
int EraserRadius = 0;
