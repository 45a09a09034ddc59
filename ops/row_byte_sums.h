#pragma once
// Bytes summed down a few rows into 16-bit sums, in a loop the compiler
// vectorises; shared by the box templates and the mosaic.
#include "ops/vectorisation.h"

#include <cstdint>

// sums[b] = rows[0][b] + ... + rows[Rows - 1][b] for b < count.
template <int Rows>
inline __attribute__((always_inline)) void AddRowBytes(const std::uint8_t* const* rows, int count,
                                                       std::uint16_t* __restrict sums)
{
    QUORREL_INDEPENDENT_ITERATIONS
    for (int b = 0; b < count; ++b) {
        std::uint16_t s = rows[0][b];
        for (int i = 1; i < Rows; ++i)
            s = static_cast<std::uint16_t>(s + rows[i][b]);
        sums[b] = s;
    }
}
