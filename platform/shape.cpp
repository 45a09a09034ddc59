/*
 * Paints a swatch in the brush colour with a black outline, and repaints whenever the colour is
 * set.
 */
#include "platform/shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(TColor colour)
{
    brush_ = colour;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(RedOf(brush_), GreenOf(brush_), BlueOf(brush_)));
    // The rectangle is shrunk by one pixel at the right and bottom so that the one-pixel outline
    // stays inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
