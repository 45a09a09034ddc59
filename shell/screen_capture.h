#pragma once
// Screen capture: the whole screen or a dragged region becomes a new
// document titled "截屏", at once or after minimising the main window.
class TForm1;
class TForm17;

extern int CaptureWholeScreen;   // 1: the whole screen, 0: a region
// 11 whole screen at once, 12 region at once, 1 whole screen after
// minimising, 2 region after minimising.
extern int CaptureMode;
// The overlay's state while the left button is down.
extern int Dragging;
extern int FirstMove;
// The region overlay, made at start-up.
extern TForm17* Form17;

// Captures as CaptureMode says and opens the picture as a document. A
// rectangle of no area makes no document. Throws PlatformError when the
// screen cannot be read; the window state and cursor are put back first.
void CaptureScreenArea(TForm1& mainWindow);
