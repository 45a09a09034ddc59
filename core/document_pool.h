#pragma once
// Placing document windows: a new window is sized to its picture inside the
// main window and keeps its title bar inside the workspace, clear of the
// tool palette and of the other windows' title bars.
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

// A new window's place and the cascade row it took.
struct NewWindowPlace {
    QPoint Position;
    int Row = 0;
};
// Where a new window goes. Its left edge is its own (centred, or at the
// workspace's left); its top follows the cascade's rows, CascadeStep apart,
// from nextRow down to the last row whose title bar fits in the workspace
// and then from the top. At each row the window is moved clear of the
// windows on top (titleBars: those of the other windows). Taken is the
// first row where, in this order of preference:
// - its title bar is inside and in sight, and the window covers no other
//   title bar;
// - the same with the left end of its title bar past the workspace's left
//   edge, the window just left of a window on top (its three boxes stay in
//   sight; the scroll bar reaches the rest);
// - then both again, its own title bar overlapping no other.
// With no such row, the cascade goes on below the workspace, which then
// scrolls, to the first row whose title bar overlaps no other.
NewWindowPlace PlaceNewWindow(const QRect& window, int nextRow, const QSize& workspace, int titleBarHeight,
                              const QList<QRect>& onTop, const QList<QRect>& titleBars);
constexpr int CascadeStep = 24;
