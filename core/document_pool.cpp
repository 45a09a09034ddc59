#include "core/document_pool.h"

#include "core/document_activation.h"
#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The title bar of a window of the given width kept inside the workspace:
// its right end moved in first, then its left end unless the window is
// wider; above the bottom edge and below the top.
QPoint KeptInside(const QPoint& place, int width, const QSize& workspace, int titleBarHeight)
{
    int left = std::min(place.x(), workspace.width() - width);
    if (width <= workspace.width())
        left = std::max(0, left);
    return {left, std::max(0, std::min(place.y(), workspace.height() - titleBarHeight))};
}

bool ClearOf(const QRect& area, const QList<QRect>& others)
{
    return std::none_of(others.begin(), others.end(), [&](const QRect& other) { return other.intersects(area); });
}

QRect TitleBarAt(const QPoint& place, int width, int titleBarHeight) { return {place, QSize(width, titleBarHeight)}; }

// The width of a scroll bar of the area.
int ScrollBarExtent(const QMdiArea& area) { return area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area); }

// The workspace as it is once the scroll bars that later windows may bring
// are shown.
QSize WorkspaceWithScrollBars(const QMdiArea& area)
{
    const int extent = ScrollBarExtent(area);
    return area.viewport()->size() - QSize(area.verticalScrollBar()->isVisible() ? 0 : extent,
                                           area.horizontalScrollBar()->isVisible() ? 0 : extent);
}

// The geometry of the area's shown windows that stay above the documents,
// with the room they take when scroll bars come and they keep to the
// workspace's right and bottom edges.
QList<QRect> WindowsOnTop(const QMdiArea& area)
{
    const int extent = ScrollBarExtent(area);
    QList<QRect> onTop;
    for (const QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            onTop << window->geometry().adjusted(-extent, -extent, 0, 0);
    return onTop;
}

// The title bars of the area's other shown windows below those on top; a
// maximised window has none of its own.
QList<QRect> OtherTitleBars(const QMdiArea& area, const QMdiSubWindow* window, int titleBarHeight)
{
    QList<QRect> titleBars;
    for (const QMdiSubWindow* other : area.subWindowList())
        if (other != window && other->isVisible() && !other->isMaximized() &&
            !other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            titleBars << TitleBarAt(other->pos(), other->width(), std::min(other->height(), titleBarHeight));
    return titleBars;
}

// Lays out the area's scroll bars now rather than when its queued layout
// runs, so that its workspace has the size the shown windows leave it and
// the palette has kept to its edges.
void LayOutScrollBars(QMdiArea& area)
{
    QCoreApplication::sendPostedEvents(&area, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(&area, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(area.viewport(), 0);
}

}  // namespace

DocumentPlacement PlaceDocumentWindow(int pictureWidth, int pictureHeight, int mainWidth, int mainHeight,
                                      int clientHeight)
{
    DocumentPlacement placement;
    if (pictureWidth < mainWidth) {
        placement.Width = pictureWidth + 10;
        placement.Centred = true;
        placement.Left = (mainWidth - placement.Width) / 2;
    } else {
        placement.Width = mainWidth;
    }
    placement.Height = pictureHeight < mainHeight ? pictureHeight + 28 : clientHeight;
    return placement;
}

QPoint PlaceTitleBar(const QRect& window, const QSize& workspace, int titleBarHeight, const QList<QRect>& onTop)
{
    const QPoint inside = KeptInside(window.topLeft(), window.width(), workspace, titleBarHeight);
    const auto clear = [&](const QPoint& place) {
        return ClearOf(TitleBarAt(place, window.width(), titleBarHeight), onTop);
    };
    QList<int> lefts = {inside.x()};
    QList<int> tops = {inside.y()};
    for (const QRect& top : onTop) {
        lefts << top.left() - window.width() << top.right() + 1;
        tops << top.top() - titleBarHeight << top.bottom() + 1;
    }
    QPoint nearest = inside;
    int nearestDistance = -1;
    for (int left : lefts)
        for (int top : tops) {
            const QPoint place(left, top);
            const int distance = (place - inside).manhattanLength();
            if (KeptInside(place, window.width(), workspace, titleBarHeight) == place && clear(place) &&
                (nearestDistance < 0 || distance < nearestDistance)) {
                nearest = place;
                nearestDistance = distance;
            }
        }
    return nearest;
}

NewWindowPlace PlaceNewWindow(const QRect& window, int nextRow, const QSize& workspace, int titleBarHeight,
                              const QList<QRect>& onTop, const QList<QRect>& titleBars)
{
    const int width = window.width();
    const auto titleBarAt = [&](const QPoint& place) { return TitleBarAt(place, width, titleBarHeight); };
    // The title bar in sight: inside the workspace, or at least its right
    // end with the three boxes, and not under a window on top.
    const auto shows = [&](const QPoint& place, bool leftMayPass) {
        const QPoint inside = KeptInside(place, width, workspace, titleBarHeight);
        return (inside == place || (leftMayPass && place.x() < inside.x() && place.y() == inside.y())) &&
               ClearOf(titleBarAt(place), onTop);
    };
    const struct {
        bool leftMayPass;   // the title bar's left end may lie past the workspace's left edge
        bool keepOthers;    // the window covers no other title bar, not just its own title bar none
    } rules[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    const int lastRow = std::max(0, (workspace.height() - titleBarHeight) / CascadeStep);
    const int firstRow = nextRow > lastRow ? 0 : nextRow;
    for (const auto& rule : rules)
        for (int i = 0; i <= lastRow; ++i) {
            const int row = (firstRow + i) % (lastRow + 1);
            const QRect atRow(QPoint(window.left(), row * CascadeStep), window.size());
            // Moved clear of the windows on top within the workspace, or
            // just left of one of them.
            QList<QPoint> places = {PlaceTitleBar(atRow, workspace, titleBarHeight, onTop)};
            for (const QRect& top : onTop)
                places << QPoint(top.left() - width, atRow.top());
            for (const QPoint& place : places)
                if (shows(place, rule.leftMayPass) &&
                    ClearOf(rule.keepOthers ? QRect(place, window.size()) : titleBarAt(place), titleBars))
                    return {place, row};
        }
    // No room: the cascade goes on below the workspace.
    const int left = KeptInside(QPoint(window.left(), 0), width, workspace, titleBarHeight).x();
    int row = lastRow + 1;
    while (!ClearOf(titleBarAt(QPoint(left, row * CascadeStep)), titleBars + onTop))
        ++row;
    return {QPoint(left, row * CascadeStep), row};
}

void Workspace::PlaceInCascade(QMdiSubWindow& window, int titleBarHeight, const QList<QRect>& titleBars)
{
    const NewWindowPlace place = PlaceNewWindow(window.geometry(), cascadeRow_ + 1, WorkspaceWithScrollBars(*area_),
                                                titleBarHeight, WindowsOnTop(*area_), titleBars);
    cascadeRow_ = place.Row;
    window.move(place.Position);
    LayOutScrollBars(*area_);
}

TForm2* Workspace::OpenDocumentWindow(const TBitmap& picture, const QString& title)
{
    if (!area_)
        return nullptr;
    QWidget* mainWindow = area_->window();
    if (OpenDocumentCount() >= MaxDocuments) {
        MessageBoxA(nullptr, "缓冲窗口队列已满,无法再打开新窗口.", "Warning", MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    auto* document = new TForm2(*this, mainWindow);
    const int slot = TakeSlot(*document);
    document->SlotIndex = slot;
    ActiveSlot = slot;
    document->setWindowTitle(title);
    document->LoadPicture(picture);

    QMdiSubWindow* window = AddDocumentWindow(*area_, document);
    const DocumentPlacement placement = PlaceDocumentWindow(document->Document().ImageWidth,
                                                            document->Document().ImageHeight, mainWindow->width(),
                                                            mainWindow->height(), area_->height());
    window->setGeometry(placement.Centred ? placement.Left : 0, 0, placement.Width, placement.Height);
    window->show();
    // Placed once shown, when the scroll bars it brings narrow the workspace
    // and the palette has kept to the workspace's edges.
    LayOutScrollBars(*area_);
    PlaceInCascade(*window, document->y(), OtherTitleBars(*area_, window, document->y()));
    area_->setActiveSubWindow(window);
    return document;
}

// The document windows of the area in pool order, restored.
QList<QMdiSubWindow*> Workspace::RestoredDocumentWindows()
{
    QList<QMdiSubWindow*> windows;
    for (int slot = 0; slot < MaxDocuments; ++slot)
        if (TForm2* document = DocumentWindows(slot)) {
            auto* window = qobject_cast<QMdiSubWindow*>(document->parentWidget());
            if (!window)
                continue;
            window->showNormal();
            windows << window;
        }
    return windows;
}

void Workspace::CascadeDocumentWindows()
{
    if (!area_)
        return;
    // Placed in turn, each as a new window among those placed before it.
    cascadeRow_ = -1;
    QList<QRect> placed;
    const int mainWidth = area_->window()->width();
    for (QMdiSubWindow* window : RestoredDocumentWindows()) {
        const int titleBarHeight = window->widget()->y();
        window->move(window->width() < mainWidth ? (mainWidth - window->width()) / 2 : 0, 0);
        PlaceInCascade(*window, titleBarHeight, placed);
        placed << TitleBarAt(window->pos(), window->width(), titleBarHeight);
    }
}

void Workspace::TileDocumentWindows()
{
    if (!area_)
        return;
    const QList<QMdiSubWindow*> windows = RestoredDocumentWindows();
    if (windows.isEmpty())
        return;
    // The workspace left of a palette docked at its right edge.
    QRect free = area_->viewport()->rect();
    for (const QMdiSubWindow* window : area_->subWindowList())
        if (window->isVisible() && !window->isMinimized() &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && window->geometry().right() >= free.right())
            free.setRight(std::min(free.right(), window->x() - 1));
    const int count = int(windows.size());
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const int left = free.left() + free.width() * column / columns;
        const int top = free.top() + free.height() * row / rows;
        windows[i]->setGeometry(left, top, free.left() + free.width() * (column + 1) / columns - left,
                                free.top() + free.height() * (row + 1) / rows - top);
    }
}
