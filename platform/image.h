#pragma once
// A picture view: shows its raster stretched over the whole control.
#include "raster/bitmap.h"

#include <QWidget>

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The shown raster; call update() after changing it.
    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap picture_;
};
