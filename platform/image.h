#pragma once
// A picture view: shows its raster stretched over the whole control.
#include "raster/bitmap.h"

#include <QWidget>

class TMarquee;

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The shown raster; call update() after changing it.
    TBitmap& Picture() { return *shown_; }
    const TBitmap& Picture() const { return *shown_; }
    // Shows a raster that lives elsewhere instead of the view's own.
    void ShowRaster(TBitmap& raster);
    // An outline painted over the picture, or null.
    void SetOverlay(const TMarquee* overlay) { overlay_ = overlay; }
    // Repaints the part of the view that shows the given picture pixels
    // (right and bottom excluded).
    void UpdatePicturePart(const QRect& pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap picture_;
    TBitmap* shown_ = &picture_;
    const TMarquee* overlay_ = nullptr;
};
