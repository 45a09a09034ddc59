#pragma once
// Point colour operations: each result pixel is a formula of the same pixel.
#include "ops/luminance.h"
#include "ops/operation.h"
#include "raster/colour.h"

enum PointColourKind {
    MaxGrey = 1,
    AverageGrey = 2,
    WeightedGrey = 3,
    YiqGrey = 4,
    Contrast = 5,
    Brightness = 6,
    Invert = 7,
};

// A kind prepared for fast application: its tables are built once per run,
// then applied span by span.
class PointColourKernel {
public:
    PointColourKernel(int kind, const OperationArguments& arguments);
    void Apply(const TColor* in, TColor* out, int count) const;

    // True when the weighted grey's sums are exact in double arithmetic, so
    // that it need not use extended arithmetic per pixel (exposed for tests).
    bool UsesDoubleArithmetic() const { return doubleIsExact_; }

private:
    int kind_;
    OperationArguments arguments_;
    TColor channelTables_[3][256] = {};   // contrast
    bool doubleIsExact_ = false;          // weighted grey
};

// The kernel of one kind for the runner.
SpanKernel PointColourOperation(int kind, const OperationArguments& arguments);

// The parameter checks of the weighted grey (Wr, Wg, Wb), contrast (a, b)
// and brightness (b) dialogs.
QString CheckGreyWeights(const QStringList& fields, OperationArguments& arguments);
QString CheckContrast(const QStringList& fields, OperationArguments& arguments);
QString CheckBrightness(const QStringList& fields, OperationArguments& arguments);
