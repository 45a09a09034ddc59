#pragma once
// The offset track bar shared by the contrast and brightness dialogs.
class QSlider;
class QWidget;

// Horizontal, -255..255 at 0, a tick mark at every value, ticks below.
QSlider* MakeOffsetTrackBar(QWidget* parent);
