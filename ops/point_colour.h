#pragma once
// Point colour operations: each result pixel is a formula of the same pixel.
#include "raster/colour.h"

#include <cstdint>

enum PointColourKind {
    MaxGrey = 1,
    AverageGrey = 2,
    WeightedGrey = 3,
    YiqGrey = 4,
    Contrast = 5,
    Brightness = 6,
    Invert = 7,
};

// Results of the parameter dialogs.
extern float GreyWeightR, GreyWeightG, GreyWeightB;   // weighted grey dialog
extern float LinearA;                                 // contrast dialog
extern int LinearB;                                   // contrast and brightness dialogs

// Parameters the entry points store for the operation.
struct PointColourParameters {
    float Wr = 0.3f, Wg = 0.3f, Wb = 0.4f;   // weighted grey
    float A = 1.0f;                          // contrast factor
    int B = 0;                               // contrast and brightness offset
};
extern PointColourParameters PointColourArgs;

// R x 0.299 + G x 0.587 + B x 0.114 with the double constants, summed exactly
// (as in 64-bit-mantissa arithmetic) and truncated.
int YiqLuminance(int r, int g, int b);

// History label of a kind.
const char* PointColourLabel(int kind);

// Applies one kind with the given parameters to count pixels.
void ApplyPointColour(int kind, const PointColourParameters& parameters,
                      const TColor* in, TColor* out, int count);
