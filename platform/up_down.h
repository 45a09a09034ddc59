#pragma once
// A pair of arrow buttons that step a position between Min and Max without
// wrapping. OnChanging runs after every click, with the new position.
#include <QWidget>
#include <functional>

class QToolButton;

class TUpDown : public QWidget {
public:
    TUpDown(int min, int max, int position, QWidget* parent = nullptr);

    int Position() const { return position_; }
    int Increment = 1;
    std::function<void()> OnChanging;

    // What a click on an arrow does (also used by tests).
    void ClickUp() { Step(+Increment); }
    void ClickDown() { Step(-Increment); }

private:
    void Step(int delta);
    int min_, max_, position_;
    QToolButton* up_;
    QToolButton* down_;
};
