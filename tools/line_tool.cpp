// The line tool: an inverted preview follows the pointer; the release undraws
// the last preview and draws the line with the drawing settings.
#include "core/document_window.h"
#include "core/workspace.h"
#include "tools/shared_strokes.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <algorithm>

namespace {

// Draws from the press point to (x, y) with the canvas as it is set, and
// repaints what that touched.
void DrawFromPress(const ToolController& tools, TForm2& window, int x, int y)
{
    TCanvas& canvas = *window.Document().ShownBitmap().Canvas();
    const int x0 = window.ScreenToImage(tools.PressX);
    const int y0 = window.ScreenToImage(tools.PressY);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x, y);
    const int reach = canvas.Pen.Width;
    window.ShowPicturePart(QRect(QPoint(std::min(x0, x) - reach, std::min(y0, y) - reach),
                                 QPoint(std::max(x0, x) + reach, std::max(y0, y) + reach)));
}

void Press(ToolController& tools, TForm2& window, double X, double Y)
{
    window.Document().ShownBitmap().Canvas()->Pen.Mode = TPenMode::pmNot;
    tools.Preview = {&window, window.ScreenToImage(X), window.ScreenToImage(Y)};
}

void Drag(ToolController& tools, TForm2& window, double X, double Y)
{
    DrawFromPress(tools, window, tools.Preview.EndX, tools.Preview.EndY);
    tools.Preview.EndX = window.ScreenToImage(X);
    tools.Preview.EndY = window.ScreenToImage(Y);
    DrawFromPress(tools, window, tools.Preview.EndX, tools.Preview.EndY);
}

void Release(ToolController& tools, TForm2& window, double X, double Y)
{
    EraseLinePreview(tools, window);
    SetUpFigurePen(tools.Shared().Drawing, *window.Document().ShownBitmap().Canvas());
    DrawFromPress(tools, window, window.ScreenToImage(X), window.ScreenToImage(Y));
}

}  // namespace

const ToolStrokes LineStrokes{Press, Drag, Release};

void EraseLinePreview(ToolController& tools, TForm2& window)
{
    if (tools.Preview.Window != &window)
        return;
    tools.Preview.Window = nullptr;
    if (window.Document().ShownBitmap().Canvas()->Pen.Mode == TPenMode::pmNot)
        DrawFromPress(tools, window, tools.Preview.EndX, tools.Preview.EndY);
}
