// The rectangular selection: taken from the marquee when the select tool's
// drag ends, or made to cover the picture (select all); cancelled back to
// the cursor tool.
#include "core/document_window.h"
#include "core/workspace.h"
#include "tools/shared_strokes.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <utility>

namespace {

void PressSelect(ToolController& tools, TForm2& window, double X, double Y)
{
    StartMarquee(tools, window, TShapeType::stRectangle, X, Y);
}

// The selection in picture pixels from the marquee's corners, put in order
// and clamped to the picture; the marquee stays shown.
void TakeSelection(ToolController& tools, TForm2& window, double, double)
{
    const TMarquee& marquee = window.Marquee();
    const PictureDocument& document = window.Document();
    TSelection selection;
    selection.SelLeft = window.ScreenToImage(marquee.Left());
    selection.SelTop = window.ScreenToImage(marquee.Top());
    selection.SelRight = window.ScreenToImage(marquee.Left() + marquee.Width());
    selection.SelBottom = window.ScreenToImage(marquee.Top() + marquee.Height());
    if (selection.SelRight < selection.SelLeft)
        std::swap(selection.SelLeft, selection.SelRight);
    if (selection.SelBottom < selection.SelTop)
        std::swap(selection.SelTop, selection.SelBottom);
    if (selection.SelLeft < 0)
        selection.SelLeft = 0;
    if (selection.SelTop < 0)
        selection.SelTop = 0;
    if (selection.SelRight >= document.ImageWidth)
        selection.SelRight = document.ImageWidth - 1;
    if (selection.SelBottom >= document.ImageHeight)
        selection.SelBottom = document.ImageHeight - 1;
    tools.SetSelection(selection);
}

}  // namespace

const ToolStrokes SelectStrokes{PressSelect, DragMarquee, TakeSelection};

void ToolController::SelectAll(TForm2& window)
{
    workspace_.currentTool_ = ToolSelect;
    emit ToolButtonShown(ToolSelect);
    workspace_.selection_ = WholePictureSelection(window.Document().ImageWidth, window.Document().ImageHeight);
    const QSize panel = window.PanelSize();
    window.ShowMarquee(TShapeType::stRectangle, 1, 1, panel.width() - 1, panel.height() - 1);
}

void ToolController::CancelSelection(TForm2& window)
{
    workspace_.currentTool_ = ToolCursor;
    workspace_.selection_ = WholePictureSelection(window.Document().ImageWidth, window.Document().ImageHeight);
    emit ToolButtonShown(ToolCursor);
    window.HideMarquee();
}
