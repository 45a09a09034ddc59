/*
 * Shows a frozen copy of the screen across the whole screen and lets the user drag out a rectangle
 * on it. ShowStill loads the copy and clears the corners, and must come before each showing. A
 * left press grabs the mouse and sets both corners, each move erases the old inverted band and
 * draws the new one on that copy, and the release accepts; Region then reads the corners. The
 * filter on the native window keeps the unrounded position of each mouse event, so ScreenPixel can
 * map it to an exact screen pixel.
 */
#include "shell/capture_overlay.h"

#include "platform/screen_pixels.h"
#include "raster/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

TForm17::TForm17()
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Form17");
    setModal(true);
    setCursor(Qt::CrossCursor);
    // Closing it while the main window is minimised must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Creates the native window now so that windowHandle() exists for the filter installed next.
    create();
    windowHandle()->installEventFilter(this);
}

void TForm17::ShowStill(const TBitmap& screen)
{
    shown_.Assign(screen);
    pressed_ = reached_ = QPoint();
    dragging_ = moved_ = false;
    setGeometry(Screen::Area());
    update();
}

QRect TForm17::Region() const
{
    const int left = std::min(pressed_.x(), reached_.x());
    const int top = std::min(pressed_.y(), reached_.y());
    // Example: a press at (30,40) and a last move to (10,50) give left 10, top 40, width 20 and
    // height 10.
    return {left, top, std::max(pressed_.x(), reached_.x()) - left, std::max(pressed_.y(), reached_.y()) - top};
}

void TForm17::reject()
{
    if (dragging_)
        releaseMouse();
    dragging_ = false;
    QDialog::reject();
}

void TForm17::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    grabMouse();
    pressed_ = reached_ = ScreenPixel(*event);
    moved_ = false;
    dragging_ = true;
}

void TForm17::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    if (moved_)
        InvertRubberBand();   // erases the previous band
    reached_ = ScreenPixel(*event);
    InvertRubberBand();
    moved_ = true;
    update();
}

// The second corner is where the mouse last moved, not where it was
// released.
void TForm17::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    releaseMouse();
    dragging_ = false;
    accept();
}

void TForm17::paintEvent(QPaintEvent* event)
{
    if (shown_.Empty())
        return;
    // Each screen pixel of the copy on one pixel of the screen.
    QPainter painter(this);
    const QRectF area = event->rect();
    const qreal scale = devicePixelRatioF();
    // The source rectangle is scaled by the pixel ratio: at 2.0, an update of 100 by 50 points
    // reads 200 by 100 pixels of the copy.
    painter.drawImage(area, shown_.AsQImage(),
                      QRectF(area.topLeft() * scale, area.size() * scale));
}

bool TForm17::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == windowHandle() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease))
        windowPoint_ = static_cast<QMouseEvent*>(event)->position();
    return QDialog::eventFilter(watched, event);
}

QPoint TForm17::ScreenPixel(const QMouseEvent& event) const
{
    const QPointF rounded = event.position();
    // Example at scale 1.5: the window saw 10.4 and the widget event says 10, within half a point,
    // so 10.4 is used, giving pixel 16 instead of 15.
    const bool sameEvent =
        std::abs(windowPoint_.x() - rounded.x()) <= 0.5 && std::abs(windowPoint_.y() - rounded.y()) <= 0.5;
    const QPointF point = sameEvent ? windowPoint_ : rounded;
    const qreal scale = devicePixelRatioF();
    return {qRound(point.x() * scale), qRound(point.y() * scale)};
}

void TForm17::InvertRubberBand()
{
    TCanvas& canvas = *shown_.Canvas();
    canvas.Pen.Mode = TPenMode::pmNot;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(pressed_.x(), pressed_.y(), reached_.x(), reached_.y());
}
