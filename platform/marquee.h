#pragma once
// The dotted outline that shows a rectangle or an ellipse being dragged over
// a picture view. It inverts what lies under its dots and never changes the
// picture's pixels; it is painted by its host on top of the picture, and a
// change repaints only the strips of the outline that moved.
#include <QRect>

class QPainter;
class QWidget;

enum class TShapeType { stRectangle, stEllipse };

class TMarquee {
public:
    explicit TMarquee(QWidget* host) : host_(host) {}

    // Position and size in the host's pixels; width and height may be zero
    // or negative while the pointer is left of or above the start.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Visible() const { return visible_; }
    TShapeType Shape() const { return shape_; }

    void SetBounds(int left, int top, int width, int height);
    void SetSize(int width, int height) { SetBounds(left_, top_, width, height); }
    void SetShape(TShapeType shape);
    void Show();
    void Hide();

    // The box it covers, its corners put in order; presses inside reach it.
    QRect Box() const;
    bool Contains(const QPoint& point) const { return visible_ && Box().contains(point); }

    // Draws the outline; the host calls it after painting the picture.
    void Paint(QPainter& painter) const;

private:
    void UpdateOutline() const;

    QWidget* host_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TShapeType shape_ = TShapeType::stRectangle;
    bool visible_ = false;
};
