/*
 * Hands each picture mouse event to the current tool's strokes, which it finds through the canvas
 * tool table, and changes the workspace's current tool and selection. A press stores PressX and
 * PressY before the tool's Press step runs. A move updates the status bar's position and pixel
 * panels, then runs Drag only while the left button is held. A release runs Release. Choose shows
 * and hides the settings bar's option groups to suit the new tool.
 */
#include "tools/tool_controller.h"

#include "core/document_window.h"
#include "core/workspace.h"
#include "ops/binarisation.h"
#include "raster/canvas.h"
#include "platform/screen.h"
#include "platform/status_bar.h"
#include "tools/drawing_settings_bar.h"
#include "tools/shared_strokes.h"
#include "tools/tool_table.h"

ToolController::ToolController(Workspace& workspace, TDrawingSettingsBar& settings)
    : workspace_(workspace), settings_(settings)
{
    workspace.SetCanvasTools(this);
    connect(&settings, &TDrawingSettingsBar::ZoomDirectionChosen, this,
            [this](bool enlarge) { ChooseZoomDirection(enlarge); });
}

namespace {
// The last status panel shows the values of the picture pixel under the
// pointer, whatever the tool; panel 1 stays the picked colour's.
constexpr int PixelValuesPanel = 4;

QString PixelValuesText(const TBitmap& picture, int x, int y)
{
    // A pointer outside the picture blanks the panel with a single space rather than leaving the
    // last pixel's values shown.
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
        return " ";
    // Red is read from the low byte, green from the next and blue from the third: p = 0x00336699
    // gives red 153, green 102 and blue 51.
    const TColor p = picture.ScanLine(y)[x];
    return QString("红 %1  绿 %2  蓝 %3  灰度 %4")
        .arg(p & 0xFF)
        .arg((p >> 8) & 0xFF)
        .arg((p >> 16) & 0xFF)
        .arg(GreyLevel(p));
}

const ToolStrokes* StrokesOf(int tool)
{
    const CanvasTool* row = FindCanvasTool(tool);
    return row ? row->Strokes : nullptr;
}
}  // namespace

void ToolController::MouseDown(TForm2& window, TShiftState shift, double X, double Y)
{
    const int tool = workspace_.currentTool_;
    if ((shift & ssRight) || tool == ToolCursor) {
        ResetTool(window);
        return;
    }
    // Stored in view pixels before Press runs, so each stroke converts it to picture pixels
    // itself, as the line tool's DrawFromPress does.
    PressX = X;
    PressY = Y;
    if (const ToolStrokes* strokes = StrokesOf(tool); strokes && strokes->Press)
        strokes->Press(*this, window, X, Y);
}

void ToolController::MouseMove(TForm2& window, TShiftState shift, double X, double Y)
{
    if (TStatusBar* statusBar = workspace_.StatusBar()) {
        const int x = window.ScreenToImage(X), y = window.ScreenToImage(Y);
        statusBar->SetPanelText(2, "X: " + QString::number(x));
        statusBar->SetPanelText(3, "Y: " + QString::number(y));
        statusBar->SetPanelText(PixelValuesPanel, PixelValuesText(window.Document().ShownBitmap(), x, y));
    }
    const int tool = workspace_.currentTool_;
    if (!(shift & ssLeft) || tool == ToolCursor)
        return;
    if (const ToolStrokes* strokes = StrokesOf(tool); strokes && strokes->Drag)
        strokes->Drag(*this, window, X, Y);
}

void ToolController::MouseUp(TForm2& window, TShiftState shift, double X, double Y)
{
    const int tool = workspace_.currentTool_;
    // The point tool never gets a release step, so its stroke ends on its last press or drag.
    if ((shift & ssRight) || tool == ToolCursor || tool == ToolPoint)
        return;
    if (const ToolStrokes* strokes = StrokesOf(tool); strokes && strokes->Release)
        strokes->Release(*this, window, X, Y);
}

void ToolController::LeaveOptionsOf(int tool)
{
    // Tool numbers from ToolZoomIn onward count as the magnifier's, so both zoom directions hide
    // the zoom group.
    if (tool >= ToolZoomIn)
        settings_.ShowZoomOptions(false);
    if (tool == ToolHistoryBrush || tool == ToolEraser) {
        settings_.ShowEraserOptions(false);
        settings_.ShowZoomOptions(false);
    }
}

void ToolController::Choose(int tool)
{
    const CanvasTool* row = FindCanvasTool(tool);
    if (!row)
        return;
    int& current = workspace_.currentTool_;
    const bool documentOpen = workspace_.OpenDocumentCount() >= 1;
    // The LayoutChanged at the end is skipped by the Drawing case and by the Inert and
    // already-a-magnifier early returns. The Drawing case emits it itself, and only after an
    // actual tool change.
    switch (row->Choice) {
    case ToolChoice::Inert:
        return;
    case ToolChoice::Cursor:
        settings_.ShowZoomOptions(false);
        settings_.ShowEraserOptions(false);
        current = ToolCursor;
        SetCanvasCursor(row->Cursor);
        ResetSelection();
        break;
    case ToolChoice::Drawing:
        // Choosing the select tool again keeps the selection.
        if (tool == ToolSelect && current == ToolSelect)
            return;
        LeaveOptionsOf(current);
        // With no document open, the palette button springs back to the cursor. The current tool
        // stays as it was, with its options already hidden.
        if (!documentOpen) {
            emit ToolButtonShown(ToolCursor);
            return;
        }
        if (current == ToolSelect)
            ResetSelection();
        current = tool;
        emit settings_.LayoutChanged();
        if (row->Cursor != KeepCursor)
            SetCanvasCursor(row->Cursor);
        return;
    case ToolChoice::SquareBrush:
        // Switching between the eraser and the history brush leaves the eraser group shown.
        if (current >= ToolZoomIn)
            settings_.ShowZoomOptions(false);
        if (!documentOpen) {
            emit ToolButtonShown(ToolCursor);
        } else {
            if (current == ToolSelect)
                ResetSelection();
            current = tool;
            settings_.ShowEraserOptions(true);
            SetCanvasCursor(row->Cursor);
        }
        break;
    case ToolChoice::Magnifier:
        // Choosing the magnifier while either zoom direction is current changes nothing, not even
        // the layout.
        if (current >= ToolZoomIn)
            return;
        settings_.ShowEraserOptions(false);
        settings_.ShowZoomOptions(false);
        if (current == ToolSelect)
            ResetSelection();
        if (!documentOpen) {
            emit ToolButtonShown(ToolCursor);
            current = ToolCursor;
        } else {
            SetCanvasCursor(row->Cursor);
            settings_.ShowZoomOptions(true);
            // The direction comes from the settings bar, so the magnifier resumes in whichever
            // direction it was last set.
            current = settings_.Enlarging() ? ToolZoomIn : ToolZoomOut;
        }
        break;
    }
    emit settings_.LayoutChanged();
}

void ToolController::ResetTool(TForm2& window)
{
    // This must run before the pen goes back to pmCopy. EraseLinePreview only undraws while the
    // pen is still in pmNot, so the reverse order would leave the inverted preview on the picture.
    EraseLinePreview(*this, window);
    workspace_.currentTool_ = ToolCursor;
    window.SetPictureCursor(Screen::crArrow);
    window.HideMarquee();
    window.Document().ShownBitmap().Canvas()->Pen.Mode = TPenMode::pmCopy;
    settings_.ShowZoomOptions(false);
    settings_.ShowEraserOptions(false);
    emit ToolButtonShown(ToolCursor);
}

void ToolController::ResetSelection()
{
    if (TForm2* document = workspace_.ActiveDocument()) {
        document->HideMarquee();
        workspace_.selection_ =
            WholePictureSelection(document->Document().ImageWidth, document->Document().ImageHeight);
    }
}

void ToolController::SetCanvasCursor(int cursor)
{
    if (TForm2* document = workspace_.ActiveDocument())
        document->SetPictureCursor(cursor);
}

void ToolController::SetSelection(const TSelection& selection) { workspace_.selection_ = selection; }

void ToolController::ChooseZoomDirection(bool enlarge)
{
    const int tool = enlarge ? ToolZoomIn : ToolZoomOut;
    if (workspace_.currentTool_ == tool)
        return;
    // The current tool changes only when the bar already reports this direction, whatever tool was
    // current before. The cursor changes in every case except when the tool already matched.
    if (settings_.Enlarging() == enlarge)
        workspace_.currentTool_ = tool;
    SetCanvasCursor(enlarge ? CursorZoomIn : CursorZoomOut);
}

void ToolController::EndSelectionAfterClearing(TForm2& window)
{
    // Right and bottom are inclusive: a 640 x 480 picture gives {0, 0, 639, 479}.
    workspace_.selection_ = {0, 0, window.Document().ImageWidth - 1, window.Document().ImageHeight - 1};
    if (workspace_.currentTool_ != ToolSelect)
        return;
    workspace_.currentTool_ = ToolCursor;
    emit ToolButtonShown(ToolCursor);
    window.HideMarquee();
}
