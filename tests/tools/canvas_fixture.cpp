#include "tests/tools/canvas_fixture.h"

#include "core/drawing_settings.h"
#include "platform/status_bar.h"
#include "raster/bit_blt.h"
#include "tools/clipboard.h"
#include "tools/colour_picker.h"
#include "tools/picture_mouse.h"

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

void CanvasFixture::SetUp()
{
    DocumentFixture::SetUp();
    LineColor = clBlack;
    FillColor = clWhite;
    BackgroundColor = clWhite;
    PenWidth = 1;
    FillTransparent = 1;
    PickedColor = clWhite;
    MergeRop = SRCCOPY;
    ClipboardBitmap.SetSize(0, 0);
    statusBar_ = std::make_unique<TStatusBar>(std::vector<int>{80, 200, 50, 50, 50});
    MainStatusBar = statusBar_.get();
    settings_ = std::make_unique<TDrawingSettingsBar>(&panel2_, &panel3_, &panel4_);
    SettingsBar = settings_.get();
    RegisterCanvasToolHandlers();
}

void CanvasFixture::TearDown()
{
    RegisterCanvasTools(nullptr);
    SettingsBar = nullptr;
    MainStatusBar = nullptr;
    DocumentFixture::TearDown();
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
    Send(window.Image1, QEvent::MouseButtonPress, button, button, QPoint(x, y));
}

void CanvasFixture::DragTo(TForm2& window, int x, int y)
{
    Send(window.Image1, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(x, y));
}

void CanvasFixture::Release(TForm2& window, int x, int y, Qt::MouseButton button)
{
    Send(window.Image1, QEvent::MouseButtonRelease, button, Qt::NoButton, QPoint(x, y));
    window.PopupMenu1->close();
}

void CanvasFixture::Stroke(TForm2& window, QPoint from, QPoint to)
{
    Press(window, from.x(), from.y());
    DragTo(window, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    DragTo(window, to.x(), to.y());
    Release(window, to.x(), to.y());
}

void CanvasFixture::Hover(TForm2& window, int x, int y)
{
    Send(window.Image1, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(x, y));
}
