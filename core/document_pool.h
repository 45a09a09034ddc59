#pragma once
// Placing document windows: a new window is sized to its picture inside the
// main window and keeps its title bar inside the workspace and clear of the
// tool palette.
#include <QList>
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

// Where a new window goes so that its title bar lies inside a workspace of
// the given size and clear of the windows that stay above the documents
// (onTop, the tool palette), moved as little as possible: the title bar is
// first kept inside (moved left until its right end is inside, then up until
// it is above the bottom edge, never past the left or top edge), then moved
// beside or above or below a window on top that covers it, to the nearest
// place that is inside and clear. A window wider than the workspace keeps
// its right end, with its three boxes, inside and its left part outside,
// where the workspace's scroll bar reaches it. Where no place is clear, the
// title bar stays where it was kept inside.
QPoint PlaceTitleBar(const QRect& window, const QSize& workspace, int titleBarHeight, const QList<QRect>& onTop);
