#pragma once
// Pseudo-colouring and exposure: each result pixel is a formula of the same
// pixel. The saturations put the colour-system luminance into one or two
// channels; the inverse transform spreads each channel by the reciprocal of
// its luminance weight; the exposure inverts the channels below a level.
#include "ops/operation.h"

enum PseudoColourKind {
    RedSaturation = 1,
    GreenSaturation = 2,
    BlueSaturation = 3,
    YellowSaturation = 4,
    CyanSaturation = 5,
    MagentaSaturation = 6,
    InverseYiq = 7,
};

// The kernel of one kind for the runner.
SpanKernel PseudoColourOperation(int kind, const OperationArguments& arguments);
// The exposure with arguments.ExposureLevel, clamped to 1..255.
SpanKernel ApplyExposure(const OperationArguments& arguments);

// The exposure dialog's check: the level as an integer; a value outside
// 0..255 silently becomes 128.
QString CheckExposure(const QStringList& fields, OperationArguments& arguments);
