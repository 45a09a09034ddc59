/*
 * Returns a horizontal slider parented to the given widget; the caller places it in a layout and
 * connects it.
 */
#include "dialogs/offset_track_bar.h"

#include <QSlider>

QSlider* MakeOffsetTrackBar(QWidget* parent)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(-255, 255);
    bar->setValue(0);
    bar->setTickInterval(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setMinimumWidth(300);
    return bar;
}
