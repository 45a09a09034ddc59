#include "core/document_pool.h"

#include "core/document_activation.h"
#include "core/document_window.h"
#include "core/workspace.h"
#include "platform/message_box.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace {

// The area's workspace once it shows the scroll bars its windows need: the
// ranges are set at once, the bars laid out only later.
QSize WorkspaceWithScrollBars(const QMdiArea& area)
{
    const auto needed = [](const QScrollBar& bar) { return bar.maximum() > bar.minimum(); };
    QSize workspace = area.maximumViewportSize();
    if (needed(*area.verticalScrollBar()))
        workspace.rwidth() -= area.verticalScrollBar()->sizeHint().width();
    if (needed(*area.horizontalScrollBar()))
        workspace.rheight() -= area.horizontalScrollBar()->sizeHint().height();
    return workspace;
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

QPoint KeepTitleBarInside(const QRect& window, const QSize& workspace, int titleBarHeight)
{
    const int left = std::min(window.left(), workspace.width() - window.width());
    const int top = std::max(0, std::min(window.top(), workspace.height() - titleBarHeight));
    return {left, top};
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
    // Placed once shown, when the scroll bars it brings narrow the workspace.
    const int titleBarHeight = document->y();
    window->move(KeepTitleBarInside(window->geometry(), WorkspaceWithScrollBars(*area_), titleBarHeight));
    area_->setActiveSubWindow(window);
    return document;
}
