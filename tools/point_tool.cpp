// The point tool: one pixel of LineColor at every reported position.
#include "core/drawing_settings.h"
#include "tools/canvas_tool.h"

namespace {

void PaintPoint(TForm2& window, int X, int Y)
{
    const int x = window.ScreenToImage(X);
    const int y = window.ScreenToImage(Y);
    window.ShownBitmap().Canvas()->SetPixel(x, y, LineColor);
    window.ShowPicturePart(QRect(x, y, 1, 1));
}

}  // namespace

const ToolStrokes PointStrokes{PaintPoint, PaintPoint, nullptr};
