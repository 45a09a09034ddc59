#pragma once
// The canvas tools of one main window: the pictures' mouse events handed to
// the current tool's strokes, choosing a tool, the selection and clipboard
// commands of the pictures' context menus, and the state of a stroke in
// progress. The main window makes it and gives it to the workspace, which
// gives it to every document window it opens.
#include "core/canvas_tools.h"
#include "raster/colour.h"

#include <QObject>
#include <QPointer>

class TDrawingSettingsBar;
class TForm2;
class Workspace;

// The one writer of the workspace's current tool and selection: the
// palette, the settings bar, the menus and the document windows ask it.
class ToolController : public QObject, public CanvasToolHandlers {
    Q_OBJECT
public:
    // Becomes the workspace's handler of the pictures' events.
    ToolController(Workspace& workspace, TDrawingSettingsBar& settings);

    Workspace& Shared() const { return workspace_; }
    TDrawingSettingsBar& Settings() const { return settings_; }

    // The picture's mouse events: a right press or any press with the cursor
    // tool resets the tool; moves show the position on the status bar;
    // otherwise the current tool's strokes act.
    void MouseDown(TForm2& window, TShiftState shift, double X, double Y) override;
    void MouseMove(TForm2& window, TShiftState shift, double X, double Y) override;
    void MouseUp(TForm2& window, TShiftState shift, double X, double Y) override;
    // The context menus' commands on their window.
    void SelectAll(TForm2& window) override;
    void CancelSelection(TForm2& window) override;
    void CopyFromMarquee(TForm2& window) override;
    void Paste(TForm2& window) override;
    void SetSelection(const TSelection& selection) override;

    // A click on the tool's palette button.
    void Choose(int tool);
    // Puts the tool state back to the cursor tool (a right press, or a
    // press with the cursor tool); the tool bar is not laid out again.
    void ResetTool(TForm2& window);
    // Ends the active document's selection: the marquee hidden, Selection
    // the whole picture.
    void ResetSelection();
    // The magnifier's direction chosen on the settings bar: the magnifier
    // tool, if current, turns that way and the picture shows its cursor.
    void ChooseZoomDirection(bool enlarge);
    // Clearing the whole picture ends the selection: it becomes the whole
    // picture (right and bottom inclusive), and the select tool gives way to
    // the cursor tool, its button pressed and the marquee hidden; the
    // picture keeps its cursor.
    void EndSelectionAfterClearing(TForm2& window);
    // The cursor over the active document's picture, if any.
    void SetCanvasCursor(int cursor);
    // The colour picker's result: kept as the picked colour and shown.
    void PickColour(TColor colour);
    // Shows a colour on the palette's swatch and on the status bar.
    void ShowColour(TColor colour);

    // The press point of the stroke in progress, in view pixels.
    double PressX = 0;
    double PressY = 0;
    // The line tool's inverted preview: its window and far end.
    struct LinePreview {
        QPointer<TForm2> Window;
        int EndX = 0;
        int EndY = 0;
    } Preview;

signals:
    // The palette shows this tool's button pressed (ToolCursor or
    // ToolSelect) without choosing it.
    void ToolButtonShown(int tool);
    void ColourShown(TColor colour);
    // The first copy from a marquee's menu: the main menu's paste becomes
    // available.
    void PasteAvailable();

private:
    // The groups of the tool bar that the previous tool showed go.
    void LeaveOptionsOf(int tool);

    Workspace& workspace_;
    TDrawingSettingsBar& settings_;
};
