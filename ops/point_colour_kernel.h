#pragma once
// A point colour kind prepared for fast application: its tables are built
// once per operation, then applied span by span.
#include "ops/point_colour.h"

#include <cstdint>

class PointColourKernel {
public:
    PointColourKernel(int kind, const PointColourParameters& parameters);
    void Apply(const TColor* in, TColor* out, int count) const;

    // True when the weighted grey's sums are exact in double arithmetic, so
    // that it need not use extended arithmetic per pixel (exposed for tests).
    bool UsesDoubleArithmetic() const { return doubleIsExact_; }

private:
    int kind_;
    PointColourParameters parameters_;
    TColor channelTables_[3][256] = {};             // contrast
    bool doubleIsExact_ = false;                    // weighted grey
};
