#pragma once
// Pixel access and simple drawing on a raster. Coordinates are pixels; right
// and bottom bounds of rectangles are excluded.
#include "raster/bitmap.h"
#include "raster/colour.h"

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum class TPenMode { pmCopy, pmNot };     // pmNot inverts what lies under the pen
enum class TPenStyle { psSolid, psDot };
enum class TBrushStyle { bsSolid, bsClear };  // bsClear: no filling

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : owner_(owner) {}

    TPen Pen;
    TBrush Brush;

    // A read outside the raster gives OutsideColor; a write outside does nothing.
    TColor Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height())
            return OutsideColor;
        return owner_.ScanLine(y)[x];
    }
    void SetPixel(int x, int y, TColor color)
    {
        if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height())
            return;
        owner_.MutableScanLine(y)[x] = color & ColorMask;
    }

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }
    void MoveTo(int x, int y) { penX_ = x; penY_ = y; }
    // Draws from the pen position to (x, y) without the end point, then moves
    // the pen there.
    void LineTo(int x, int y);
    // Outline with the pen, inside with the brush, in the box from (left, top)
    // to (right, bottom) excluded.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Fills with the brush colour; the pen is not used.
    void FillRect(const TRect& rect);

private:
    TBitmap& owner_;
    int penX_ = 0;
    int penY_ = 0;
};
