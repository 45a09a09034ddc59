#pragma once
// A tool window of the workspace, such as the tool palette: a sub-window
// that stays above the document windows. It opens at the workspace's bottom
// right corner, where the documents' title bars, which start at the top,
// are least in its way, and it stays inside the workspace, clear of the
// scroll bars: docked at an edge, it follows that edge. Content that can be
// lower than its full height is made as tall as the workspace holds. Its close box
// minimises it, so that its title bar at the bottom of the workspace
// restores it, or hides one that a menu item shows again. It is never maximised, and its activation leaves a
// maximised document maximised.
#include <QMdiSubWindow>

class QMdiArea;

// Where a tool window goes when the workspace changes size from former to
// workspace: a window that reached the right or bottom edge keeps to it,
// and every window is then moved inside, its top left corner first when it
// is larger than the workspace.
QPoint DockedPosition(const QRect& window, const QSize& former, const QSize& workspace);

class ToolWindow : public QMdiSubWindow {
public:
    // What the close box does: minimise the window, or hide it until it is
    // shown again.
    enum class Closing { Minimises, Hides };
    // Shows content in a new tool window of the area.
    ToolWindow(QMdiArea& area, QWidget* content, Closing closing = Closing::Minimises);
    ~ToolWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the window back inside the workspace after it changed from the
    // given size, keeping it at the right and bottom edges it touched.
    void KeepInside(const QSize& formerWorkspace);

    QMdiArea& area_;
    Closing closing_;
};
