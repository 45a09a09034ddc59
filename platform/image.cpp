#include "platform/image.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::ShowRaster(TBitmap& raster)
{
    shown_ = &raster;
    update();
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (shown_->Empty())
        return;
    QPainter painter(this);
    const QImage image = shown_->AsQImage();
    if (size() == image.size()) {
        // One screen pixel per picture pixel: copy only the exposed part.
        const QRect area = event->rect();
        painter.drawImage(area.topLeft(), image, area);
    } else {
        painter.drawImage(rect(), image);
    }
}
