#pragma once
// Placing document windows: a new window is sized to its picture inside the
// main window and keeps its title bar inside the workspace.
#include <QPoint>
#include <QRect>
#include <QSize>

// Size of a new document window, and its left edge when it is centred.
struct DocumentPlacement {
    int Width = 0;
    int Height = 0;
    bool Centred = false;   // false: the left edge comes from the cascade
    int Left = 0;
};
// A picture narrower than the main window gets its width + 10, centred; a
// wider one the main window's width. A picture lower than the main window
// gets its height + 28, a taller one the height of the main window's client
// area.
DocumentPlacement PlaceDocumentWindow(int pictureWidth, int pictureHeight, int mainWidth, int mainHeight,
                                      int clientHeight);

// Where a window goes so that its title bar, with the close box at its right
// end, lies inside a workspace of the given size: moved left until its right
// edge is inside and up until its title bar is, never above the top. A window
// wider than the workspace keeps its close box inside and its left part
// outside, where the workspace's scroll bar reaches it.
QPoint KeepTitleBarInside(const QRect& window, const QSize& workspace, int titleBarHeight);
