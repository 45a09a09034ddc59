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

    // Shows the given copy of the screen, in the screen's pixels, over the
    // whole screen at its true size while the user drags; each showing
    // starts with no region.
    void ShowStill(const TBitmap& screen);
    // The dragged region once accepted, in the screen's pixels: from the
    // press to where the mouse last moved, corners in order, the far column
    // and row left out.
    QRect Region() const;
    // Esc or a right click: no region, the mouse let go.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The screen pixel under the pointer of a mouse event: with a scale
    // factor the overlay's points are larger than the screen's pixels, and
    // the event's position is rounded to a whole point; the window's own
    // event, which comes just before, has it whole.
    QPoint ScreenPixel(const QMouseEvent& event) const;
    // Inverts the outline of the rectangle between the two corners.
    void InvertRubberBand();

    TBitmap shown_;   // the still screen with the rubber band on it
    QPoint pressed_;  // where the drag began, in the screen's pixels
    QPoint reached_;  // where the mouse last moved, in the screen's pixels
    QPointF windowPoint_;   // where the window's last mouse event was
    bool dragging_ = false;
    bool moved_ = false;   // a band is drawn and must be erased before the next
};
