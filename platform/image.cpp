#include "platform/image.h"

#include "platform/marquee.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::ShowRaster(TBitmap& raster)
{
    shown_ = &raster;
    PictureChanged();
}

void TImage::PictureChanged()
{
    reduced_.Clear();
    update();
}

void TImage::UpdatePicturePart(const QRect& pixels)
{
    if (shown_->Empty())
        return;
    reduced_.Update(shown_->AsQImage(), pixels);
    const double sx = static_cast<double>(width()) / shown_->Width();
    const double sy = static_cast<double>(height()) / shown_->Height();
    const int left = static_cast<int>(std::floor(pixels.left() * sx)) - 1;
    const int top = static_cast<int>(std::floor(pixels.top() * sy)) - 1;
    const int right = static_cast<int>(std::ceil((pixels.right() + 1) * sx)) + 1;
    const int bottom = static_cast<int>(std::ceil((pixels.bottom() + 1) * sy)) + 1;
    update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// The picture pixel that a view coordinate shows along one axis: the
// window's own mapping, or the view's share of the picture's size.
int TImage::PictureCoordinate(double c, int viewSize, int pictureSize) const
{
    const int p = viewToPicture_ ? viewToPicture_(c) : static_cast<int>(std::floor(c * pictureSize / viewSize));
    return std::clamp(p, 0, pictureSize - 1);
}

// Each exposed rectangle is painted from the picture pixels it shows, so a
// thin strip costs a thin strip even on a large, stretched picture. A view
// of another size than the picture's shows at each of its screen pixels the
// picture pixel that the pointer there would reach, taken from the reduced
// copy that holds it when the view is half the picture's size or less.
void TImage::paintEvent(QPaintEvent* event)
{
    if (shown_->Empty())
        return;
    QPainter painter(this);
    const QImage whole = shown_->AsQImage();
    if (size() == whole.size()) {
        for (const QRect& area : event->region())
            painter.drawImage(area.topLeft(), whole, area);
    } else {
        // The smallest copy with at least one pixel for each screen pixel.
        const qreal ratio = devicePixelRatioF();
        const int screenWidth = std::max(1, int(width() * ratio));
        const int screenHeight = std::max(1, int(height() * ratio));
        int level = 0;
        while (level < 8 && 2 * screenWidth <= whole.width() >> level && 2 * screenHeight <= whole.height() >> level)
            ++level;
        const QImage& source = level ? reduced_.Level(whole, level) : whole;
        std::vector<int>& columns = screenColumns_;
        std::vector<int>& rows = screenRows_;
        for (const QRect& area : event->region()) {
            const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
            columns.resize(pixels.width());
            rows.resize(pixels.height());
            for (int i = 0; i < pixels.width(); ++i)
                columns[i] = PictureCoordinate(area.left() + i / ratio, width(), whole.width()) >> level;
            for (int j = 0; j < pixels.height(); ++j)
                rows[j] = PictureCoordinate(area.top() + j / ratio, height(), whole.height()) >> level;
            // A copy at exactly the view's size shows its pixels one for one.
            if (columns.back() - columns.front() == pixels.width() - 1 &&
                rows.back() - rows.front() == pixels.height() - 1 && ratio == 1) {
                painter.drawImage(area.topLeft(), source, QRect(QPoint(columns.front(), rows.front()), pixels));
                continue;
            }
            // Gathered into a buffer kept from paint to paint: a fresh one
            // costs more in first writes than the gathering.
            if (screenPixels_.width() < pixels.width() || screenPixels_.height() < pixels.height() ||
                screenPixels_.format() != source.format())
                screenPixels_ = QImage(pixels.expandedTo(screenPixels_.size()), source.format());
            for (int j = 0; j < pixels.height(); ++j) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(rows[j]));
                auto* to = reinterpret_cast<std::uint32_t*>(screenPixels_.scanLine(j));
                for (int i = 0; i < pixels.width(); ++i)
                    to[i] = from[columns[i]];
            }
            screenPixels_.setDevicePixelRatio(ratio);
            painter.drawImage(QRectF(area.topLeft(), QSizeF(pixels) / ratio), screenPixels_, QRect(QPoint(), pixels));
        }
    }
    if (overlay_)
        overlay_->Paint(painter);
}
