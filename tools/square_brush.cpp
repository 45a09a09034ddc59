// The eraser and the history brush: a square of 1, 3 x 3 or 5 x 5 pixels
// (EraserRadius 0, 1, 2) at every reported position, of the background colour
// or of the state before the current one.
#include "tools/square_brush.h"

#include "core/drawing_settings.h"
#include "tools/canvas_tool.h"

void PaintSquare(TForm2& window, int mode, int x, int y)
{
    if (x < 0 || y < 0 || x >= window.ImageWidth || y >= window.ImageHeight)
        return;
    const int r = EraserRadius;
    const HistoryRing& history = window.History;
    const int s = history.HistoryCurrent == 0 ? history.HistorySize - 1 : history.HistoryCurrent - 1;
    const TCanvas& previous = *history.HistoryBitmaps[s].Canvas();
    TCanvas& shown = *window.ShownBitmap().Canvas();
    for (int yy = y - r; yy <= y + r; ++yy)
        for (int xx = x - r; xx <= x + r; ++xx)
            shown.SetPixel(xx, yy, mode == ToolHistoryBrush ? previous.Pixel(xx, yy) : BackgroundColor);
    window.ShowPicturePart(QRect(x - r, y - r, 2 * r + 1, 2 * r + 1));
}

namespace {

template <int mode>
void Paint(TForm2& window, int X, int Y)
{
    PaintSquare(window, mode, window.ScreenToImage(X), window.ScreenToImage(Y));
}

}  // namespace

const ToolStrokes HistoryBrushStrokes{Paint<ToolHistoryBrush>, Paint<ToolHistoryBrush>, nullptr};
const ToolStrokes EraserStrokes{Paint<ToolEraser>, Paint<ToolEraser>, nullptr};
