#pragma once
// A template evaluated over whole rows whose windows lie inside the picture,
// channel byte by channel byte in 16-bit integers, so that the compiler
// vectorises it.
//
// Every cell inside counts there, so the counted cells are the template's
// non-zero cells and the result is exact integer arithmetic on the sum S.
// With A and B the largest negative and positive sums (255 times the sums of
// the negative and positive weights) and the kind's grey level G, the sum is
// formed modulo 2^16 as C + S with C = max(A, G): that value lies in
// 0..C + B, so when C + B < 2^16 it is exact, and the result is
// C + S - D = S + G with D = C - G, clamped, or divided first.
#include "ops/neighbourhood.h"

#include <cstdint>

// floor(min(t, 256 n - 1) / n) for 2 <= n <= 16 as (t' x r) >> 16 with
// r = ceil(2^16 / n). Exact: with r n = 2^16 + e, e < n, the error term
// t' e / (n 2^16) stays below 1/n because t' e < 2^12 x 16.
struct SmallDivisor {
    std::uint16_t Limit = 0;
    std::uint16_t Reciprocal = 0;
    explicit SmallDivisor(int n = 2)
        : Limit(static_cast<std::uint16_t>(256 * n - 1)),
          Reciprocal(static_cast<std::uint16_t>((65536 + n - 1) / n)) {}
    std::uint16_t Divide(std::uint16_t t) const
    {
        const std::uint16_t clamped = t < Limit ? t : Limit;
        return static_cast<std::uint16_t>((std::uint32_t{clamped} * Reciprocal) >> 16);
    }
};

class TemplateRows {
public:
    explicit TemplateRows(const TemplateFilter& filter);

    // False when the template's sums do not fit 16 bits; Apply must then
    // not be used.
    bool Exact() const { return exact_; }

    // The runner's interior form: out[x] for x0 <= x <= x1, rows[i] the
    // source row y - 1 + i.
    void Apply(const TColor* const* rows, int x0, int x1, TColor* out) const;

private:
    enum class Finish { KeepPixel, Clamp, Divide };

    bool exact_ = false;
    Finish finish_ = Finish::Clamp;
    bool allOnes_ = false;            // summed as a box: rows first, then columns
    int width_ = 3;
    int cells_ = 0;                   // the non-zero cells
    int cellRow_[16] = {};
    int cellByteOffset_[16] = {};     // from the pixel's own bytes
    std::uint16_t cellWeight_[16] = {};
    std::uint16_t start_ = 0;         // C
    std::uint16_t bias_ = 0;          // D
    SmallDivisor divisor_;
};
