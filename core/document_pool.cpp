#include "core/document_pool.h"

#include "core/document_activation.h"
#include "core/document_window.h"
#include "platform/message_box.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace {

int FirstFreeSlot()
{
    for (int i = 0; i < MaxDocuments; ++i)
        if (SlotFree[i])
            return i;
    return -1;
}

// New windows that do not choose their own place cascade: each one below and
// to the right of the previous, back at the top left once the next title bar
// would leave the client area.
QPoint NextCascadePosition(const QMdiArea& area)
{
    constexpr int step = 24;
    static QPoint previous(-step, -step);
    QPoint next = previous + QPoint(step, step);
    if (next.y() + 2 * step > area.height() || next.x() + 2 * step > area.width())
        next = QPoint(0, 0);
    previous = next;
    return next;
}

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

void OpenDocumentWindow()
{
    const int slot = FirstFreeSlot();
    if (slot < 0) {
        MessageBoxA(nullptr, "缓冲窗口队列已满,无法再打开新窗口.", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    auto* document = new TForm2(MainForm);
    DocumentWindows[slot] = document;
    SlotFree[slot] = 0;
    document->SlotIndex = slot;
    ActiveSlot = slot;
    ++OpenDocumentCount;
    document->setWindowTitle(IncomingTitle);
    document->LoadPicture(*IncomingBitmap);

    QMdiSubWindow* window = AddDocumentWindow(DocumentArea, document);
    const DocumentPlacement placement =
        PlaceDocumentWindow(document->ImageWidth, document->ImageHeight, MainForm->width(), MainForm->height(),
                            DocumentArea->height());
    QPoint position = NextCascadePosition(*DocumentArea);
    if (placement.Centred)
        position.setX(placement.Left);
    window->setGeometry(position.x(), position.y(), placement.Width, placement.Height);
    window->show();
    // Placed once shown, when the scroll bars it brings narrow the workspace.
    const int titleBarHeight = document->y();
    window->move(KeepTitleBarInside(window->geometry(), WorkspaceWithScrollBars(*DocumentArea), titleBarHeight));
    DocumentArea->setActiveSubWindow(window);
}
