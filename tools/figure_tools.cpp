// The rectangle and ellipse tools: the marquee follows the drag, and the
// release draws the figure in the box the marquee spans.
#include "core/document_window.h"
#include "core/workspace.h"
#include "tools/shared_strokes.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <algorithm>

void StartMarquee(ToolController&, TForm2& window, TShapeType shape, double X, double Y)
{
    // The marquee starts as a 1 x 1 box at the press point, in screen coordinates.
    window.ShowMarquee(shape, X, Y, 1, 1);
}

void DragMarquee(ToolController& tools, TForm2& window, double X, double Y)
{
    // Its size is the offset from the press, so dragging up or left passes a negative width or
    // height; DrawFigure sorts the corners afterwards.
    window.ResizeMarquee(X - tools.PressX, Y - tools.PressY);
}

void SetUpFigurePen(const DrawingSettings& settings, TCanvas& canvas)
{
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Width = settings.PenWidth;
    canvas.Pen.Color = settings.LineColor;
    // When FillTransparent equals 1 the brush is cleared, so only the outline is drawn; any other
    // value fills the figure with FillColor.
    if (settings.FillTransparent == 1) {
        canvas.Brush.Style = TBrushStyle::bsClear;
    } else {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = settings.FillColor;
    }
}

namespace {

void DrawFigure(ToolController& tools, TForm2& window, bool ellipse)
{
    const TMarquee& marquee = window.Marquee();
    const int x0 = window.ScreenToImage(marquee.Left());
    const int y0 = window.ScreenToImage(marquee.Top());
    const int x1 = window.ScreenToImage(marquee.Left() + marquee.Width());
    const int y1 = window.ScreenToImage(marquee.Top() + marquee.Height());
    // The corners are ordered after conversion; for example, image corners (30, 40) and (10, 5)
    // give the box from (10, 5) to (30, 40).
    const QRect box(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
    // The figure is drawn straight onto the shown bitmap's canvas with the current line and fill
    // settings.
    TCanvas& canvas = *window.Document().ShownBitmap().Canvas();
    SetUpFigurePen(tools.Shared().Drawing, canvas);
    if (ellipse)
        canvas.Ellipse(box.left(), box.top(), box.right(), box.bottom());
    else
        canvas.Rectangle(box.left(), box.top(), box.right(), box.bottom());
    window.HideMarquee();
    // After the marquee is hidden, only the box's part of the picture is shown again.
    window.ShowPicturePart(box);
}

void PressRectangle(ToolController& tools, TForm2& window, double X, double Y)
{
    StartMarquee(tools, window, TShapeType::stRectangle, X, Y);
}
void PressEllipse(ToolController& tools, TForm2& window, double X, double Y)
{
    StartMarquee(tools, window, TShapeType::stEllipse, X, Y);
}
void ReleaseRectangle(ToolController& tools, TForm2& window, double, double) { DrawFigure(tools, window, false); }
void ReleaseEllipse(ToolController& tools, TForm2& window, double, double) { DrawFigure(tools, window, true); }

}  // namespace

// Press starts the marquee, drag resizes it and release draws the figure.
const ToolStrokes RectangleStrokes{PressRectangle, DragMarquee, ReleaseRectangle};
const ToolStrokes EllipseStrokes{PressEllipse, DragMarquee, ReleaseEllipse};
