/*
 * Publishes pictures to the desktop clipboard and takes pictures from it, and tracks whether
 * another program has changed it since. The dataChanged handler marks a change unless Publish is
 * writing at that moment, which it signals through publishing_.
 */
#include "platform/desktop_clipboard.h"

#include "raster/over_white.h"
#include "raster/picture_limits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstring>

DesktopClipboard::DesktopClipboard()
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!publishing_)
            changedSincePublished_ = true;
    });
}

void DesktopClipboard::Publish(const TBitmap& picture)
{
    // Raised around setImage so that the dataChanged signal from our own write is not counted as
    // another program's change.
    publishing_ = true;
    // QImage::copy hands the clipboard a deep copy of the image.
    QGuiApplication::clipboard()->setImage(picture.AsQImage().copy());
    publishing_ = false;
    changedSincePublished_ = false;
}

bool DesktopClipboard::TakePicture(TBitmap& picture) const
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return false;
    // Checked before any conversion, so an oversized picture is never converted.
    CheckPictureSize(image.width(), image.height());
    // R, G, B and a premultiplied alpha per pixel: our layout once the alpha
    // is composed away.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    TBitmap taken;
    taken.SetSize(rgba.width(), rgba.height());
    TColor* pixels = taken.OverwriteBits();
    // Copied scan line by scan line into the bitmap's packed rows.
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * rgba.width(), rgba.constScanLine(y),
                    static_cast<std::size_t>(rgba.width()) * 4);
    ComposePremultipliedOverWhite(pixels, static_cast<std::size_t>(rgba.width()) * rgba.height());
    // The picture changes only after the whole conversion has succeeded.
    picture.Assign(taken);
    return true;
}
