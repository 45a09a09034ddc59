#pragma once
// A point colour kind prepared for fast application: its tables are built
// once per operation, then applied span by span.
#include "ops/point_colour.h"

#include <cstdint>

class PointColourKernel {
public:
    PointColourKernel(int kind, const PointColourParameters& parameters);
    void Apply(const TColor* in, TColor* out, int count) const;

    // True when the weighted grey runs on exact integer tables rather than
    // per-pixel extended arithmetic (exposed for tests).
    bool UsesExactWeights() const { return exactWeights_; }

private:
    int kind_;
    PointColourParameters parameters_;
    std::uint8_t channelTable_[256] = {};           // contrast
    std::int64_t weightTable_[3][256] = {};         // weighted grey, scaled by 2^weightShift_
    int weightShift_ = 0;
    bool exactWeights_ = false;
};
