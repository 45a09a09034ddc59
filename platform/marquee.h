#pragma once
// The dotted outline that shows a rectangle or an ellipse being dragged over
// a picture view. It inverts what lies under its dots and never changes the
// picture's pixels; it is painted by its host on top of the picture, and a
// change repaints only the strips of the outline that moved.
#include <QRectF>

class QPainter;
class QWidget;

enum class TShapeType { stRectangle, stEllipse };

class TMarquee {
public:
    explicit TMarquee(QWidget* host) : host_(host) {}

    // Position and size in the host's pixels, with fractions where the
    // screen scales the host; width and height may be zero or negative
    // while the pointer is left of or above the start.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    bool Visible() const { return visible_; }
    TShapeType Shape() const { return shape_; }

    void SetBounds(double left, double top, double width, double height);
    void SetSize(double width, double height) { SetBounds(left_, top_, width, height); }
    void SetShape(TShapeType shape);
    void Show();
    void Hide();

    // The box it covers, its corners put in order; presses inside reach it.
    QRectF Box() const;
    bool Contains(const QPointF& point) const { return visible_ && Box().contains(point); }

    // Draws the outline; the host calls it after painting the picture.
    void Paint(QPainter& painter) const;

private:
    void UpdateOutline() const;

    QWidget* host_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TShapeType shape_ = TShapeType::stRectangle;
    bool visible_ = false;
};
