/*
 * Builds two stacked arrow buttons whose clicks step a clamped position and then call OnChanging.
 */
#include "platform/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(int min, int max, int position, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(std::clamp(position, min, max))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Arrows show no text, so assistive tools read these names.
    up_->setAccessibleName("增大");
    down_->setAccessibleName("减小");
    for (QToolButton* button : {up_, down_}) {
        // A held button repeats its clicked signal, so each repeat is one more step.
        button->setAutoRepeat(true);
        button->setFixedSize(17, 11);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { ClickDown(); });
}

void TUpDown::Step(int delta)
{
    // With min 0, max 10, position 9 and Increment 5, a click up gives 10, not 14. OnChanging
    // still runs when a bound stops the step.
    position_ = std::clamp(position_ + delta, min_, max_);
    if (OnChanging)
        OnChanging();
}
