#pragma once
// A colour as the program stores it in every pixel: 0x00BBGGRR, red in the
// low byte, top byte always 0.
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor ColorMask = 0x00FFFFFF;
// What a pixel read outside a raster yields.
constexpr TColor OutsideColor = 0xFFFFFFFF;

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Packs the low 8 bits of each channel value.
constexpr TColor PackColor(int r, int g, int b)
{
    return (static_cast<TColor>(r) & 0xFF) | ((static_cast<TColor>(g) & 0xFF) << 8)
           | ((static_cast<TColor>(b) & 0xFF) << 16);
}
