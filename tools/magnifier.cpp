// The magnifier: each release steps the zoom level in or out; the cursor
// shows when no further step is possible.
#include "core/document_window.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

namespace {

void ZoomStep(TForm2& window, bool enlarge)
{
    if (enlarge ? window.ZoomLevel >= window.ZoomLimit : window.ZoomLevel <= 0) {
        window.SetPictureCursor(CursorZoomLimit);
        return;
    }
    window.SetPictureCursor(enlarge ? CursorZoomIn : CursorZoomOut);
    window.SetZoomLevel(window.ZoomLevel + (enlarge ? 1 : -1));
    if (window.ZoomLevel == window.ZoomLimit || window.ZoomLevel == 0)
        window.SetPictureCursor(CursorZoomLimit);
}

void StepIn(ToolController&, TForm2& window, double, double) { ZoomStep(window, true); }
void StepOut(ToolController&, TForm2& window, double, double) { ZoomStep(window, false); }

}  // namespace

const ToolStrokes ZoomInStrokes{nullptr, nullptr, StepIn};
const ToolStrokes ZoomOutStrokes{nullptr, nullptr, StepOut};
