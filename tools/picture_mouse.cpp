/*
 * Routes the picture's mouse events to per-tool stroke tables, chosen by a switch over the global
 * CurrentTool, and keeps the press point in file-wide globals. One static handler object is
 * registered. A right press, or any press with the cursor tool, resets the tool instead of
 * starting a stroke. Each move updates the status bar's position panels before anything else.
 */
#include "tools/picture_mouse.h"

#include "platform/screen.h"
#include "platform/status_bar.h"
#include "tools/canvas_tool.h"
#include "tools/clipboard.h"
#include "tools/drawing_settings_bar.h"
#include "tools/selection.h"
#include "tools/tool_palette.h"

#include <QFrame>

// Set on each accepted press before the tool's Press step runs, so the strokes can read where the
// stroke began.
int PressX = 0;
int PressY = 0;

namespace {

const ToolStrokes* StrokesOf(int tool)
{
    switch (tool) {
    case ToolSelect: return &SelectStrokes;
    case ToolPoint: return &PointStrokes;
    case ToolLine: return &LineStrokes;
    case ToolRectangle: return &RectangleStrokes;
    case ToolEllipse: return &EllipseStrokes;
    case ToolHistoryBrush: return &HistoryBrushStrokes;
    case ToolEraser: return &EraserStrokes;
    case ToolColorPicker: return &ColourPickerStrokes;
    case ToolZoomIn: return &ZoomInStrokes;
    case ToolZoomOut: return &ZoomOutStrokes;
    default: return nullptr;   // the cursor and smoothing tools do nothing
    }
}

class PictureMouse : public CanvasToolHandlers {
public:
    void MouseDown(TForm2& window, TShiftState shift, int X, int Y) override
    {
        // A right press, even in the middle of a stroke, goes back to the cursor tool and records
        // no press point.
        if ((shift & ssRight) || CurrentTool == ToolCursor) {
            ResetTool(window);
            return;
        }
        PressX = X;
        PressY = Y;
        if (const ToolStrokes* strokes = StrokesOf(CurrentTool); strokes && strokes->Press)
            strokes->Press(window, X, Y);
    }

    void MouseMove(TForm2& window, TShiftState shift, int X, int Y) override
    {
        if (MainStatusBar) {
            MainStatusBar->SetPanelText(2, "X: " + QString::number(window.ScreenToImage(X)));
            MainStatusBar->SetPanelText(3, "Y: " + QString::number(window.ScreenToImage(Y)));
        }
        // Without the left button held, a move only reports the position and no drag step runs.
        if (!(shift & ssLeft) || CurrentTool == ToolCursor)
            return;
        if (const ToolStrokes* strokes = StrokesOf(CurrentTool); strokes && strokes->Drag)
            strokes->Drag(window, X, Y);
    }

    void MouseUp(TForm2& window, TShiftState shift, int X, int Y) override
    {
        // The point tool gets no release step, so its last pixel comes from the press or the drag.
        if ((shift & ssRight) || CurrentTool == ToolCursor || CurrentTool == ToolPoint)
            return;
        if (const ToolStrokes* strokes = StrokesOf(CurrentTool); strokes && strokes->Release)
            strokes->Release(window, X, Y);
    }

    void SelectAll(TForm2& window) override { ::SelectAll(window); }
    void CancelSelection(TForm2& window) override { ::CancelSelection(window); }
    void CopyFromMarquee(TForm2& window) override { CopyMarqueeSelection(window); }
    void Paste(TForm2& window) override { PasteIntoLayer(window, true); }
};

}  // namespace

void RegisterCanvasToolHandlers()
{
    // Static, so the pointer handed to RegisterCanvasTools stays valid for the rest of the
    // program.
    static PictureMouse handlers;
    RegisterCanvasTools(&handlers);
}

void ResetTool(TForm2& window)
{
    EraseLinePreview(window);
    CurrentTool = ToolCursor;
    window.SetPictureCursor(Screen::crArrow);
    window.Shape1->Hide();
    window.ShownBitmap().Canvas()->Pen.Mode = TPenMode::pmCopy;
    // The tool bar is not laid out again here.
    if (SettingsBar) {
        SettingsBar->Panel3->hide();
        SettingsBar->Panel4->hide();
    }
    ShowToolButtonPressed(ToolCursor);
}
