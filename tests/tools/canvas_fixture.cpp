/*
 * Drives a shown document window with mouse events sent straight to its picture view, so each is
 * handled before the call returns.
 */
#include "tests/tools/canvas_fixture.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {
void Send(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}
}  // namespace

// The status bar comes first: the workspace shows the pointer on it.
void CanvasFixture::SetUp()
{
    statusBar_ = std::make_unique<TStatusBar>(std::vector<int>{80, 200, 50, 50, 50});
    MakeWorkspace(statusBar_.get());
}

TForm2& CanvasFixture::OpenShown(const TBitmap& picture)
{
    TForm2& window = OpenDocument(picture);
    window.resize(picture.Width() + 10, picture.Height() + 10);
    window.show();
    return window;
}

void CanvasFixture::Press(TForm2& window, int x, int y, Qt::MouseButton button)
{
    Send(&window.PictureView(), QEvent::MouseButtonPress, button, button, QPoint(x, y));
}

void CanvasFixture::DragTo(TForm2& window, int x, int y)
{
    // A move during a drag reports the left button as held, with no button of its own, as Qt's
    // events do.
    Send(&window.PictureView(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(x, y));
}

void CanvasFixture::Release(TForm2& window, int x, int y, Qt::MouseButton button)
{
    Send(&window.PictureView(), QEvent::MouseButtonRelease, button, Qt::NoButton, QPoint(x, y));
    // The picture menu is closed after every release so that it cannot stay open into the next
    // event.
    window.PictureMenu().close();
}

void CanvasFixture::Stroke(TForm2& window, QPoint from, QPoint to)
{
    Press(window, from.x(), from.y());
    // The midpoint move makes each stroke a real drag; from (0,0) to (9,5) it passes (4,2), by
    // integer halving.
    DragTo(window, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    DragTo(window, to.x(), to.y());
    Release(window, to.x(), to.y());
}

void CanvasFixture::Hover(TForm2& window, int x, int y)
{
    Send(&window.PictureView(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(x, y));
}
