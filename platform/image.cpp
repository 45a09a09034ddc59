#include "platform/image.h"

#include "platform/marquee.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::ShowRaster(TBitmap& raster)
{
    shown_ = &raster;
    update();
}

void TImage::UpdatePicturePart(const QRect& pixels)
{
    if (shown_->Empty())
        return;
    const double sx = static_cast<double>(width()) / shown_->Width();
    const double sy = static_cast<double>(height()) / shown_->Height();
    const int left = static_cast<int>(std::floor(pixels.left() * sx)) - 1;
    const int top = static_cast<int>(std::floor(pixels.top() * sy)) - 1;
    const int right = static_cast<int>(std::ceil((pixels.right() + 1) * sx)) + 1;
    const int bottom = static_cast<int>(std::ceil((pixels.bottom() + 1) * sy)) + 1;
    update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Each exposed rectangle is painted from the picture pixels it shows, so a
// thin strip costs a thin strip even on a large, stretched picture.
void TImage::paintEvent(QPaintEvent* event)
{
    if (shown_->Empty())
        return;
    QPainter painter(this);
    const QImage image = shown_->AsQImage();
    const bool oneToOne = size() == image.size();
    const double sx = static_cast<double>(image.width()) / width();
    const double sy = static_cast<double>(image.height()) / height();
    for (const QRect& area : event->region()) {
        if (oneToOne) {
            painter.drawImage(area.topLeft(), image, area);
            continue;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(area.left() * sx)));
        const int y0 = std::max(0, static_cast<int>(std::floor(area.top() * sy)));
        const int x1 = std::min(image.width(), static_cast<int>(std::ceil((area.right() + 1) * sx)));
        const int y1 = std::min(image.height(), static_cast<int>(std::ceil((area.bottom() + 1) * sy)));
        if (x0 >= x1 || y0 >= y1)
            continue;
        painter.setClipRect(area);
        painter.drawImage(QRectF(x0 / sx, y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy), image,
                          QRectF(x0, y0, x1 - x0, y1 - y0));
    }
    painter.setClipping(false);
    if (overlay_)
        overlay_->Paint(painter);
}
