#pragma once
// Geometry and clearing: the 180-degree rotation and the two flips move every
// pixel of the picture, whatever the selection; clearing fills the selection,
// or the whole picture, with the background colour.
#include "ops/operation.h"

enum GeometryKind {
    Rotate180 = 1,
    FlipHorizontal = 2,
    FlipVertical = 3,
};

// The whole picture turned or mirrored into the target.
RasterKernel GeometryOperation(int kind);

// The selection filled with arguments.ClearColour, the rest copied.
SpanKernel ClearSelection(const OperationArguments& arguments);
// The whole picture filled with arguments.ClearColour; the progress counts
// over ImageWidth x ImageHeight pixels.
RasterKernel ClearWholePicture(const OperationArguments& arguments);
