#pragma once
// The desktop's clipboard, for pictures. What the program copies goes there
// too, as an image that any other program can paste (Qt offers it as PNG,
// BMP and its other image types), and a picture that another program put
// there can be taken, its alpha composed over white.
#include "raster/bitmap.h"

#include <QObject>

class DesktopClipboard : public QObject {
public:
    DesktopClipboard();

    // Puts a copy of the picture on the desktop's clipboard.
    void Publish(const TBitmap& picture);
    // True when the clipboard changed hands since the program's last
    // Publish, or has never been published to: what it holds now came from
    // another program.
    bool ChangedSincePublished() const { return changedSincePublished_; }
    // The clipboard's picture; false when it holds none. Throws
    // PictureError for a picture larger than the program opens.
    bool TakePicture(TBitmap& picture) const;

private:
    bool publishing_ = false;
    bool changedSincePublished_ = true;
};
