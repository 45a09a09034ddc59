#pragma once
// Stroke steps that several tools share.
#include "platform/marquee.h"
#include "raster/canvas.h"

class TForm2;
class ToolController;
struct DrawingSettings;

// Starts the marquee at the press point, with the given outline shape; the
// select, rectangle and ellipse tools share it.
void StartMarquee(ToolController& tools, TForm2& window, TShapeType shape, double X, double Y);
// Follows the pointer with the marquee's far corner.
void DragMarquee(ToolController& tools, TForm2& window, double X, double Y);

// The pen and brush of a finished line or figure: copy mode, PenWidth,
// LineColor, and FillColor unless FillTransparent.
void SetUpFigurePen(const DrawingSettings& settings, TCanvas& canvas);

// Undraws the inverted line preview, if one is on the window's picture.
void EraseLinePreview(ToolController& tools, TForm2& window);
