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

    // True when the weighted grey or the contrast uses its exact integer
    // form rather than extended arithmetic or the tables (exposed for tests).
    bool UsesIntegerArithmetic() const { return integerForm_; }

    // The weighted sum R Wr + G Wg + B Wb as N / 2^s with integer N, formed in
    // 32-bit pieces: each weight times 2^32 / 2^s (or 2^s when s > 32) is
    // A 2^32 + C 2^16 + D, A signed, C and D in 0..65535.
    struct IntegerWeights {
        std::int32_t a[3];
        std::uint32_t c[3], d[3];
        int shift;   // s - 32 when s > 32, at most 31; else 0
    };
    // c x a + b as (c x m >> s) + b with a = m / 2^s exactly.
    struct IntegerFactor {
        std::uint32_t m;
        int shift;
        int offset;
    };

private:
    int kind_;
    OperationArguments arguments_;
    bool integerForm_ = false;
    IntegerWeights weights_ = {};         // weighted grey
    IntegerFactor factor_ = {};           // contrast
    TColor channelTables_[3][256] = {};   // contrast with a factor outside the integer form
};

// The kernel of one kind for the runner.
SpanKernel PointColourOperation(int kind, const OperationArguments& arguments);

// The parameter checks of the weighted grey (Wr, Wg, Wb), contrast (a, b)
// and brightness (b) dialogs.
QString CheckGreyWeights(const QStringList& fields, OperationArguments& arguments);
QString CheckContrast(const QStringList& fields, OperationArguments& arguments);
QString CheckBrightness(const QStringList& fields, OperationArguments& arguments);
