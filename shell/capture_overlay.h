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

    // Shows the given copy of the screen while the user drags; each showing
    // starts with no region.
    void ShowStill(const TBitmap& screen);
    // The dragged region once accepted: from the press to where the mouse
    // last moved, corners in order, the far column and row left out.
    QRect Region() const;
    // Esc or a right click: no region, the mouse let go.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Inverts the outline of the rectangle between the two corners.
    void InvertRubberBand();

    TBitmap shown_;   // the still screen with the rubber band on it
    QPoint pressed_;  // where the drag began
    QPoint reached_;  // where the mouse last moved
    bool dragging_ = false;
    bool moved_ = false;   // a band is drawn and must be erased before the next
};
