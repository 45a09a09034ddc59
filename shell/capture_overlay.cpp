#include "shell/capture_overlay.h"

#include "core/program_state.h"
#include "raster/canvas.h"
#include "shell/screen_capture.h"

#include <QMouseEvent>
#include <QPainter>

TForm17::TForm17()
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Form17");
    setModal(true);
    setCursor(Qt::CrossCursor);
    // Closing it while the main window is minimised must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TForm17::ShowStill(const TBitmap& screen)
{
    shown_.Assign(screen);
    setGeometry(0, 0, screen.Width(), screen.Height());
    update();
}

void TForm17::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    grabMouse();
    const QPoint at = event->position().toPoint();
    Selection.SelLeft = Selection.SelRight = at.x();
    Selection.SelTop = Selection.SelBottom = at.y();
    FirstMove = 1;
    Dragging = 1;
}

void TForm17::mouseMoveEvent(QMouseEvent* event)
{
    if (!Dragging)
        return;
    if (!FirstMove)
        InvertRubberBand();   // erases the previous band
    const QPoint at = event->position().toPoint();
    Selection.SelRight = at.x();
    Selection.SelBottom = at.y();
    InvertRubberBand();
    FirstMove = 0;
    update();
}

void TForm17::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Dragging)
        return;
    releaseMouse();
    FirstMove = 0;
    Dragging = 0;
    // The second corner is where the mouse last moved, not where it was
    // released.
    if (Selection.SelRight < Selection.SelLeft)
        std::swap(Selection.SelLeft, Selection.SelRight);
    if (Selection.SelBottom < Selection.SelTop)
        std::swap(Selection.SelTop, Selection.SelBottom);
    accept();
}

void TForm17::paintEvent(QPaintEvent* event)
{
    if (shown_.Empty())
        return;
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), shown_.AsQImage(), area);
}

void TForm17::InvertRubberBand()
{
    TCanvas& canvas = *shown_.Canvas();
    canvas.Pen.Mode = TPenMode::pmNot;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(Selection.SelLeft, Selection.SelTop, Selection.SelRight, Selection.SelBottom);
}
