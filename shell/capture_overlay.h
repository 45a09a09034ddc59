#pragma once
// The region-capture overlay: a borderless window over the whole screen
// showing the screen as it was when the overlay opened, on which the user
// drags a rectangle with the left button. The rubber band is drawn inverted,
// so drawing it twice restores the picture; the region is later copied from
// the same still picture, so it is exactly what the user saw.
#include "raster/bitmap.h"

#include <QDialog>

class TForm17 : public QDialog {
public:
    TForm17();

    // Shows the given copy of the screen while the user drags.
    void ShowStill(const TBitmap& screen);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Inverts the outline of the rectangle from (SelLeft, SelTop) to
    // (SelRight, SelBottom).
    void InvertRubberBand();

    TBitmap shown_;   // the still screen with the rubber band on it
};
