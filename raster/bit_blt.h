#pragma once
// Block transfer between rasters with a raster-operation code, combining the
// source S with the destination D bit by bit. Clipped to both rasters.
#include "raster/bitmap.h"

#include <cstdint>

constexpr std::uint32_t SRCCOPY = 0x00CC0020;      // S
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;   // not S
constexpr std::uint32_t MERGEPAINT = 0x00BB0226;   // (not S) or D
constexpr std::uint32_t SRCPAINT = 0x00EE0086;     // S or D
constexpr std::uint32_t NOTSRCERASE = 0x001100A6;  // not (S or D)
constexpr std::uint32_t SRCERASE = 0x00440328;     // S and (not D)
constexpr std::uint32_t SRCINVERT = 0x00660046;    // S xor D

// Combines the width x height block of source at (sourceX, sourceY) into
// destination at (x, y). Returns false, changing nothing, for an unknown code.
bool BitBlt(TBitmap& destination, int x, int y, int width, int height,
            const TBitmap& source, int sourceX, int sourceY, std::uint32_t rop);
