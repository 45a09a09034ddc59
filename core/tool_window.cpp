#include "core/tool_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QResizeEvent>

#include <algorithm>

QPoint DockedPosition(const QRect& window, const QSize& former, const QSize& workspace)
{
    QPoint place = window.topLeft();
    if (window.right() + 1 >= former.width())
        place.setX(workspace.width() - window.width());
    if (window.bottom() + 1 >= former.height())
        place.setY(workspace.height() - window.height());
    place.setX(std::max(0, std::min(place.x(), workspace.width() - window.width())));
    place.setY(std::max(0, std::min(place.y(), workspace.height() - window.height())));
    return place;
}

ToolWindow::ToolWindow(QMdiArea& area, QWidget* content, Closing closing) : area_(area), closing_(closing)
{
    setWidget(content);
    // The area maximises a window that becomes active while another is
    // maximised. Told first that this one is about to become active, it
    // leaves both as they are; it goes back to its usual way once it has
    // made this one active (the slots of a signal run in the order they
    // were connected, the area's in between).
    connect(this, &QMdiSubWindow::aboutToActivate, this,
            [&area] { area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true); });
    // Title, close and minimise boxes, no maximise box; the close box needs
    // the system menu.
    area.addSubWindow(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    // The area also maximises the window it activates when a maximised one
    // closes, without telling it first: such a window goes back at once.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        area_.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
        if (now & Qt::WindowMaximized)
            showNormal();
        else if (!(now & Qt::WindowMinimized))
            KeepInside(area_.viewport()->size());
    });
    area.viewport()->installEventFilter(this);
    show();
    // Docked at both edges of an empty workspace.
    KeepInside(QSize(0, 0));
}

// The sub-window it is built on still reports state changes while it is
// destroyed, when this window is gone.
ToolWindow::~ToolWindow() { disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr); }

void ToolWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closing_ == Closing::Hides)
        hide();
    else
        showMinimized();
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_.viewport() && event->type() == QEvent::Resize && !isMinimized())
        KeepInside(static_cast<QResizeEvent*>(event)->oldSize());
    return QMdiSubWindow::eventFilter(watched, event);
}

void ToolWindow::KeepInside(const QSize& formerWorkspace)
{
    // As tall as its content allows and the workspace holds.
    const QSize workspace = area_.viewport()->size();
    const int frame = height() - widget()->height();
    const int content = std::clamp(workspace.height() - frame, widget()->minimumHeight(), widget()->maximumHeight());
    if (content + frame != height())
        resize(width(), content + frame);
    move(DockedPosition(geometry(), formerWorkspace, workspace));
}
