#pragma once
// Gradient sharpening and neon: each channel from its forward differences
// to the right-hand and the lower neighbour; a neighbour outside the picture
// reads as white.
#include "ops/operation.h"

enum GradientKind {
    RobertsGradient = 1,   // |dx| + |dy| where it reaches the threshold, else the input
    Neon = 2,              // 2 sqrt(dx^2 + dy^2), truncated
};

// The kernel of one kind for the runner (its window: the pixel, the one to
// its right and the one below).
NeighbourhoodKernel GradientOperation(int kind, const OperationArguments& arguments);

// One channel of a neon pixel from its two differences (-255..255):
// 2 sqrt(dx^2 + dy^2) truncated, 255 above 255.
int NeonChannel(int dx, int dy);

// The check of the threshold dialog: the threshold, 0..200.
QString CheckGradientThreshold(const QStringList& fields, OperationArguments& arguments);
