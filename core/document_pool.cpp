#include "core/document_pool.h"

#include "core/document_activation.h"
#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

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

// The geometry of the area's shown windows that stay above the documents.
QList<QRect> WindowsOnTop(const QMdiArea& area)
{
    QList<QRect> onTop;
    for (const QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            onTop << window->geometry();
    return onTop;
}

// Lays out the area's scroll bars now rather than when its queued layout
// runs, so that its workspace has the size the shown windows leave it and
// the palette has kept to its edges.
void LayOutScrollBars(QMdiArea& area) { QCoreApplication::sendPostedEvents(&area, QEvent::MetaCall); }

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
        const QRect titleBar(place, QSize(window.width(), titleBarHeight));
        return std::none_of(onTop.begin(), onTop.end(), [&](const QRect& top) { return top.intersects(titleBar); });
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

// New windows that do not choose their own place cascade: each one below and
// to the right of the previous, back at the top left once the next title bar
// would leave the client area.
QPoint Workspace::NextCascadePosition()
{
    QPoint next = cascade_ + QPoint(CascadeStep, CascadeStep);
    if (next.y() + 2 * CascadeStep > area_->height() || next.x() + 2 * CascadeStep > area_->width())
        next = QPoint(0, 0);
    cascade_ = next;
    return next;
}

TForm2* Workspace::OpenDocumentWindow(const TBitmap& picture, const QString& title)
{
    if (!area_)
        return nullptr;
    QWidget* mainWindow = area_->window();
    if (OpenDocumentCount >= MaxDocuments) {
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
    QPoint position = NextCascadePosition();
    if (placement.Centred)
        position.setX(placement.Left);
    window->setGeometry(position.x(), position.y(), placement.Width, placement.Height);
    window->show();
    // Placed once shown, when the scroll bars it brings narrow the workspace
    // and the palette has kept to the workspace's edges.
    LayOutScrollBars(*area_);
    const int titleBarHeight = document->y();
    window->move(PlaceTitleBar(window->geometry(), area_->viewport()->size(), titleBarHeight, WindowsOnTop(*area_)));
    LayOutScrollBars(*area_);
    area_->setActiveSubWindow(window);
    return document;
}
