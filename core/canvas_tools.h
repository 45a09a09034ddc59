#pragma once
// The canvas tools live in a layer above the document window: the mouse
// strokes on a picture and the selection and clipboard commands of its
// context menus. The document window hands those events to the handler it
// was given when made, so that it knows no tool; without one the picture
// ignores them.
class TForm2;
struct TSelection;

// The held mouse buttons that the picture's handlers test.
enum TShiftFlag : int { ssLeft = 1, ssRight = 2 };
using TShiftState = int;

class CanvasToolHandlers {
public:
    virtual ~CanvasToolHandlers() = default;
    // Mouse events of the picture view, in its own pixels: fractions of one
    // where the screen scales the view, as a scale factor of 2 does.
    virtual void MouseDown(TForm2& window, TShiftState shift, double x, double y) = 0;
    virtual void MouseMove(TForm2& window, TShiftState shift, double x, double y) = 0;
    virtual void MouseUp(TForm2& window, TShiftState shift, double x, double y) = 0;
    // Context menu commands.
    virtual void SelectAll(TForm2& window) = 0;
    virtual void CancelSelection(TForm2& window) = 0;
    virtual void CopyFromMarquee(TForm2& window) = 0;
    virtual void Paste(TForm2& window) = 0;
    // The selection becomes the given rectangle: a document's own on its
    // activation, or the one an operation clamped to its picture.
    virtual void SetSelection(const TSelection& selection) = 0;
};
