#pragma once
// Screen capture: the whole screen or a dragged region, at once or after
// minimising the main window.
#include <QRect>

class QWidget;
class TBitmap;
class TForm17;

struct CaptureRequest {
    bool WholeScreen = true;   // false: a region dragged on the overlay
    bool Minimise = false;     // take the main window off the screen first
};

// Captures as requested into picture, one picture pixel per screen pixel,
// and gives the rectangle of the screen it shows, in the screen's pixels; an empty rectangle (a click without a drag, or Esc on the
// overlay) when there is nothing to show. Throws PlatformError when the
// screen cannot be read; the window state and cursor are put back first.
QRect CaptureScreenArea(QWidget& mainWindow, TForm17& overlay, const CaptureRequest& request, TBitmap& picture);
