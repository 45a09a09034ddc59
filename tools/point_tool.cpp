// The point tool: one pixel of LineColor at every reported position.
#include "core/document_window.h"
#include "core/workspace.h"
#include "raster/canvas.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

namespace {

void PaintPoint(ToolController& tools, TForm2& window, double X, double Y)
{
    const int x = window.ScreenToImage(X);
    const int y = window.ScreenToImage(Y);
    window.Document().ShownBitmap().Canvas()->SetPixel(x, y, tools.Shared().Drawing.LineColor);
    window.ShowPicturePart(QRect(x, y, 1, 1));
}

}  // namespace

const ToolStrokes PointStrokes{PaintPoint, PaintPoint, nullptr};
