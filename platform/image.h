#pragma once
// A picture view: shows its raster stretched over the whole control.
#include "raster/bitmap.h"

#include <QWidget>

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The shown raster; call update() after changing it.
    TBitmap& Picture() { return *shown_; }
    const TBitmap& Picture() const { return *shown_; }
    // Shows a raster that lives elsewhere instead of the view's own.
    void ShowRaster(TBitmap& raster);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap picture_;
    TBitmap* shown_ = &picture_;
};
