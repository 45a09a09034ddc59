// The line tool: an inverted preview follows the pointer; the release undraws
// the last preview and draws the line with the drawing settings.
#include "core/drawing_settings.h"
#include "tools/canvas_tool.h"

#include <QPointer>
#include <algorithm>

namespace {

int PreviewEndX = 0;
int PreviewEndY = 0;
// The window whose picture holds an inverted preview, if any.
QPointer<TForm2> previewWindow;

// Draws from the press point to (x, y) with the canvas as it is set, and
// repaints what that touched.
void DrawFromPress(TForm2& window, int x, int y)
{
    TCanvas& canvas = *window.ShownBitmap().Canvas();
    const int x0 = window.ScreenToImage(PressX);
    const int y0 = window.ScreenToImage(PressY);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x, y);
    const int reach = canvas.Pen.Width;
    window.ShowPicturePart(QRect(QPoint(std::min(x0, x) - reach, std::min(y0, y) - reach),
                                 QPoint(std::max(x0, x) + reach, std::max(y0, y) + reach)));
}

void Press(TForm2& window, int X, int Y)
{
    window.ShownBitmap().Canvas()->Pen.Mode = TPenMode::pmNot;
    PreviewEndX = window.ScreenToImage(X);
    PreviewEndY = window.ScreenToImage(Y);
    previewWindow = &window;
}

void Drag(TForm2& window, int X, int Y)
{
    DrawFromPress(window, PreviewEndX, PreviewEndY);
    PreviewEndX = window.ScreenToImage(X);
    PreviewEndY = window.ScreenToImage(Y);
    DrawFromPress(window, PreviewEndX, PreviewEndY);
}

void Release(TForm2& window, int X, int Y)
{
    EraseLinePreview(window);
    SetUpFigurePen(*window.ShownBitmap().Canvas());
    DrawFromPress(window, window.ScreenToImage(X), window.ScreenToImage(Y));
}

}  // namespace

const ToolStrokes LineStrokes{Press, Drag, Release};

void EraseLinePreview(TForm2& window)
{
    if (previewWindow != &window)
        return;
    previewWindow = nullptr;
    if (window.ShownBitmap().Canvas()->Pen.Mode == TPenMode::pmNot)
        DrawFromPress(window, PreviewEndX, PreviewEndY);
}
