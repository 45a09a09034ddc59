// The rectangle and ellipse tools: the marquee follows the drag, and the
// release draws the figure in the box the marquee spans.
#include "core/drawing_settings.h"
#include "tools/canvas_tool.h"

#include <algorithm>

void StartMarquee(TForm2& window, TShapeType shape, int X, int Y)
{
    window.Shape1->SetShape(shape);
    window.Shape1->SetBounds(X, Y, 1, 1);
    window.Shape1->Show();
}

void DragMarquee(TForm2& window, int X, int Y) { window.Shape1->SetSize(X - PressX, Y - PressY); }

void SetUpFigurePen(TCanvas& canvas)
{
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Width = PenWidth;
    canvas.Pen.Color = LineColor;
    if (FillTransparent == 1) {
        canvas.Brush.Style = TBrushStyle::bsClear;
    } else {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = FillColor;
    }
}

namespace {

void DrawFigure(TForm2& window, bool ellipse)
{
    const TMarquee& marquee = *window.Shape1;
    const int x0 = window.ScreenToImage(marquee.Left());
    const int y0 = window.ScreenToImage(marquee.Top());
    const int x1 = window.ScreenToImage(marquee.Left() + marquee.Width());
    const int y1 = window.ScreenToImage(marquee.Top() + marquee.Height());
    const QRect box(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
    TCanvas& canvas = *window.ShownBitmap().Canvas();
    SetUpFigurePen(canvas);
    if (ellipse)
        canvas.Ellipse(box.left(), box.top(), box.right(), box.bottom());
    else
        canvas.Rectangle(box.left(), box.top(), box.right(), box.bottom());
    window.Shape1->Hide();
    window.ShowPicturePart(box);
}

void PressRectangle(TForm2& window, int X, int Y) { StartMarquee(window, TShapeType::stRectangle, X, Y); }
void PressEllipse(TForm2& window, int X, int Y) { StartMarquee(window, TShapeType::stEllipse, X, Y); }
void ReleaseRectangle(TForm2& window, int, int) { DrawFigure(window, false); }
void ReleaseEllipse(TForm2& window, int, int) { DrawFigure(window, true); }

}  // namespace

const ToolStrokes RectangleStrokes{PressRectangle, DragMarquee, ReleaseRectangle};
const ToolStrokes EllipseStrokes{PressEllipse, DragMarquee, ReleaseEllipse};
