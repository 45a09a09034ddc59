#include "platform/marquee.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cstdlib>

QRectF TMarquee::Box() const
{
    return {std::min(left_, left_ + width_), std::min(top_, top_ + height_), std::abs(width_), std::abs(height_)};
}

void TMarquee::SetBounds(double left, double top, double width, double height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    UpdateOutline();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    UpdateOutline();
}

void TMarquee::SetShape(TShapeType shape)
{
    if (shape == shape_)
        return;
    UpdateOutline();
    shape_ = shape;
    UpdateOutline();
}

void TMarquee::Show()
{
    if (visible_)
        return;
    visible_ = true;
    UpdateOutline();
}

void TMarquee::Hide()
{
    if (!visible_)
        return;
    UpdateOutline();
    visible_ = false;
}

// Only the four edge strips of the box need repainting: an ellipse lies
// inside the box, and touches the strips only where it is steep, so its
// whole box is repainted instead when it is small enough to cost little.
void TMarquee::UpdateOutline() const
{
    if (!visible_ || !host_)
        return;
    const QRect box = Box().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (shape_ == TShapeType::stEllipse) {
        host_->update(box);
        return;
    }
    QRegion strips;
    strips += QRect(box.left(), box.top(), box.width(), 3);
    strips += QRect(box.left(), box.bottom() - 2, box.width(), 3);
    strips += QRect(box.left(), box.top(), 3, box.height());
    strips += QRect(box.right() - 2, box.top(), 3, box.height());
    host_->update(strips);
}

void TMarquee::Paint(QPainter& painter) const
{
    const QRectF box = Box();
    if (!visible_ || box.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A box of width w covers columns left .. left + w - 1.
    const QRectF outline(box.left(), box.top(), box.width() - 1, box.height() - 1);
    if (shape_ == TShapeType::stEllipse)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
    painter.restore();
}
