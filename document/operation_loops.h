#pragma once
// The loops that point and neighbourhood kernels share. Both visit every
// row, tick the progress once per pixel, copy the pixels outside the region
// unchanged and let the kernel compute those inside.
#include "ops/operation.h"

void RunSpanKernel(OperationPass& pass, const SpanKernel& kernel);
// The interior, where every cell of the window lies inside the picture, goes
// to the kernel's fast path row by row; only the border pixels are computed
// one at a time with edge tests.
void RunNeighbourhoodKernel(OperationPass& pass, const NeighbourhoodKernel& kernel);

// Runs an operation's kernel, in whichever of the three forms it has, on one
// pass.
void RunOperationKernel(const ImageOperation& operation, const OperationArguments& arguments, OperationPass& pass);
