// The picture view paints each exposed part from the picture pixels it
// shows, so that a strip painted alone matches the same strip of a whole
// paint at every stretch.
#include "platform/image.h"
#include "platform/marquee.h"
#include "tests/support/pictures.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

QImage Paint(TImage& view, const QRegion& region)
{
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    view.render(&image, QPoint(), region);
    return image;
}

TEST(PictureView, AStripPaintedAloneMatchesTheWholePaintAtEveryStretch)
{
    TBitmap picture;
    MakeVariedPicture(picture, 400, 300);
    for (const QSize size : {QSize(400, 300), QSize(500, 375), QSize(666, 500), QSize(1000, 750), QSize(2000, 1500)}) {
        TImage view;
        view.ShowRaster(picture);
        view.resize(size);
        const QImage whole = Paint(view, QRegion(view.rect()));
        QRegion strips;
        strips += QRect(37, 0, 3, size.height());
        strips += QRect(0, 101, size.width(), 3);
        strips += QRect(size.width() - 5, 7, 5, 90);
        const QImage parts = Paint(view, strips);
        for (const QRect& strip : strips)
            for (int y = strip.top(); y <= strip.bottom(); ++y)
                for (int x = strip.left(); x <= strip.right(); ++x)
                    ASSERT_EQ(parts.pixel(x, y), whole.pixel(x, y)) << size.width() << ": " << x << "," << y;
    }
}

TEST(PictureView, TheMarqueeInvertsItsDotsAndLeavesThePictureAlone)
{
    TBitmap picture;
    MakePicture(picture, 40, 30, [](int, int) { return clWhite; });
    TImage view;
    view.ShowRaster(picture);
    view.resize(40, 30);
    TMarquee marquee(&view);
    view.SetOverlay(&marquee);
    marquee.SetBounds(30, 25, -20, -15);   // dragged up and to the left
    marquee.Show();
    const QImage shown = Paint(view, QRegion(view.rect()));
    EXPECT_EQ(marquee.Box(), QRectF(10, 10, 20, 15));
    // Dots and gaps along the top edge, inverted white; nothing above or
    // inside.
    int dots = 0;
    for (int x = 10; x < 30; ++x)
        dots += QColor(shown.pixel(x, 10)) == QColor(Qt::black);
    EXPECT_GT(dots, 4);
    EXPECT_LT(dots, 16);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(QColor(shown.pixel(x, 9)), QColor(Qt::white)) << x;
    for (int x = 11; x < 29; ++x)
        EXPECT_EQ(QColor(shown.pixel(x, 20)), QColor(Qt::white)) << x;
    EXPECT_EQ(PixelsOf(picture), std::vector<TColor>(40 * 30, clWhite));
}

}  // namespace
