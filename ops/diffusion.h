#pragma once
// Diffusion: every selected pixel takes the colour of a pixel drawn at random
// from the D x D window around it, D the degree.
#include "ops/operation.h"

// The kernel for the runner. Visits the rows bottom-up and each row right to
// left, drawing two numbers of the program's generator per selected pixel,
// the horizontal offset first; a source outside the picture leaves the pixel
// its own colour.
RasterKernel DiffusionOperation(const OperationArguments& arguments);

// The check of the diffusion dialog: the degree, 3..20.
QString CheckDiffusionDegree(const QStringList& fields, OperationArguments& arguments);
