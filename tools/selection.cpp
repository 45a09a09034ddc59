#include "tools/selection.h"

#include "tools/canvas_tool.h"
#include "tools/tool_palette.h"

#include <QFrame>
#include <utility>

namespace {

void PressSelect(TForm2& window, int X, int Y) { StartMarquee(window, TShapeType::stRectangle, X, Y); }

// The selection in picture pixels from the marquee's corners, put in order
// and clamped to the picture; the marquee stays shown.
void TakeSelection(TForm2& window, int, int)
{
    const TMarquee& marquee = *window.Shape1;
    Selection.SelLeft = window.ScreenToImage(marquee.Left());
    Selection.SelTop = window.ScreenToImage(marquee.Top());
    Selection.SelRight = window.ScreenToImage(marquee.Left() + marquee.Width());
    Selection.SelBottom = window.ScreenToImage(marquee.Top() + marquee.Height());
    if (Selection.SelRight < Selection.SelLeft)
        std::swap(Selection.SelLeft, Selection.SelRight);
    if (Selection.SelBottom < Selection.SelTop)
        std::swap(Selection.SelTop, Selection.SelBottom);
    if (Selection.SelLeft < 0)
        Selection.SelLeft = 0;
    if (Selection.SelTop < 0)
        Selection.SelTop = 0;
    if (Selection.SelRight >= window.ImageWidth)
        Selection.SelRight = window.ImageWidth - 1;
    if (Selection.SelBottom >= window.ImageHeight)
        Selection.SelBottom = window.ImageHeight - 1;
}

}  // namespace

const ToolStrokes SelectStrokes{PressSelect, DragMarquee, TakeSelection};

void SelectAll(TForm2& window)
{
    CurrentTool = ToolSelect;
    ShowToolButtonPressed(ToolSelect);
    Selection = {0, 0, window.ImageWidth, window.ImageHeight};
    window.Shape1->SetShape(TShapeType::stRectangle);
    window.Shape1->SetBounds(1, 1, window.Panel1->width() - 1, window.Panel1->height() - 1);
    window.Shape1->Show();
}

void CancelSelection(TForm2& window)
{
    CurrentTool = ToolCursor;
    Selection = {0, 0, window.ImageWidth, window.ImageHeight};
    ShowToolButtonPressed(ToolCursor);
    window.Shape1->Hide();
}
