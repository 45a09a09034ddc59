/*
 * Gives the primary screen's window area, fits window frames into a free area, and copies the
 * screen's pixels into a raster. Area and CopyScreen throw PlatformError when there is no primary
 * screen, while FitOnScreen then returns the wanted frame unchanged.
 */
#include "platform/screen_pixels.h"

#include "raster/exceptions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstring>

namespace Screen {

namespace {

QScreen& Primary()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        throw PlatformError("无法读取屏幕：没有可用的屏幕。");
    return *screen;
}

}  // namespace

QRect Area() { return Primary().geometry(); }

QRect FitInside(const QRect& wanted, const QRect& free)
{
    if (free.contains(wanted))
        return wanted;
    const QSize size = wanted.size().boundedTo(free.size());
    // The size is bounded to the free area first so that each clamp's lower limit never exceeds
    // its upper one. With free (0,0) 1024x768 and wanted (500,300) 800x600, left = clamp(500, 0,
    // 224) = 224 and top = clamp(300, 0, 168) = 168.
    const int left = std::clamp(wanted.left(), free.left(), free.left() + free.width() - size.width());
    const int top = std::clamp(wanted.top(), free.top(), free.top() + free.height() - size.height());
    return {QPoint(left, top), size};
}

QRect FitOnScreen(const QRect& wanted)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FitInside(wanted, screen->availableGeometry()) : wanted;
}

void CopyScreen(TBitmap& target)
{
    QScreen& screen = Primary();
    // In the screen's pixels, whatever the scale factor.
    const QImage image = screen.grabWindow(0).toImage().convertToFormat(QImage::Format_RGBX8888);
    // A refused grab comes back as an empty image rather than an error, so its size is what is
    // tested.
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        throw PlatformError("无法读取屏幕：窗口系统不允许本程序读取屏幕内容。");
    TBitmap copy;
    copy.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        // RGBX bytes are R, G, B, 0xFF: our layout once the fourth byte is cleared.
        TColor* row = copy.MutableScanLine(y);
        std::memcpy(row, image.constScanLine(y), sizeof(TColor) * image.width());
        for (int x = 0; x < image.width(); ++x)
            row[x] &= ColorMask;
    }
    // The copy is built apart and assigned only at the end, so a throw leaves target as it was.
    target.Assign(copy);
}

}  // namespace Screen
