// The eraser and the history brush: a square of 1, 3 x 3 or 5 x 5 pixels
// (EraserRadius 0, 1, 2) at every reported position, of the background colour
// or of the state before the current one.
#include "core/document_window.h"
#include "core/workspace.h"
#include "raster/canvas.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

namespace {

// Nothing when the point lies outside the picture; the parts of the square
// outside it are left out.
void PaintSquare(ToolController& tools, TForm2& window, bool fromHistory, int x, int y)
{
    const PictureDocument& document = window.Document();
    if (x < 0 || y < 0 || x >= document.ImageWidth || y >= document.ImageHeight)
        return;
    const DrawingSettings& settings = tools.Shared().Drawing;
    const int r = settings.EraserRadius;
    const TCanvas& previous = *document.History.PreviousState().Canvas();
    TCanvas& shown = *window.Document().ShownBitmap().Canvas();
    for (int yy = y - r; yy <= y + r; ++yy)
        for (int xx = x - r; xx <= x + r; ++xx)
            shown.SetPixel(xx, yy, fromHistory ? previous.Pixel(xx, yy) : settings.BackgroundColor);
    window.ShowPicturePart(QRect(x - r, y - r, 2 * r + 1, 2 * r + 1));
}

template <bool fromHistory>
void Paint(ToolController& tools, TForm2& window, double X, double Y)
{
    PaintSquare(tools, window, fromHistory, window.ScreenToImage(X), window.ScreenToImage(Y));
}

}  // namespace

const ToolStrokes HistoryBrushStrokes{Paint<true>, Paint<true>, nullptr};
const ToolStrokes EraserStrokes{Paint<false>, Paint<false>, nullptr};
