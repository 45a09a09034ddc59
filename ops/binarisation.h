#pragma once
// Binarisation with a threshold found from the picture itself by a
// differential histogram: every selected pixel adds to the entry of its grey
// level by how much it is brighter than its darker neighbours; the level with
// the largest total is the threshold. Pixels above it become white, the rest
// black.
#include "ops/operation.h"

#include <array>
#include <cstdint>

// R when the colour is a grey (R = G = B), else its colour-system luminance.
// A read outside the picture (0xFFFFFFFF) gives 255.
int GreyLevel(TColor colour);

// The grey levels of a row of colours, as GreyLevel gives them.
void GreyLevelRow(const TColor* colours, std::uint8_t* levels, int count);

// Per grey level, the summed differences to darker neighbours. 64-bit
// entries: a picture of a few megapixels can pass 2^31 in one entry.
using EdgeHistogram = std::array<std::int64_t, 256>;

// The level 0..254 with the largest entry, the lowest on ties; entry 255
// takes no part.
int FindBinaryThreshold(const EdgeHistogram& histogram);

// The whole method for the runner: the histogram pass over the picture, the
// progress reset, the threshold (handed back in the results) and the
// writing pass over the selection.
RasterKernel ApplyBinarisation(const OperationArguments& arguments);
