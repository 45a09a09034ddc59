/*
 * Builds small test rasters from a colour function and reads their pixels back row by row.
 */
#include "tests/support/pictures.h"

void MakePicture(TBitmap& target, int width, int height, const std::function<TColor(int, int)>& colourAt)
{
    target.SetSize(0, 0);
    target.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        TColor* row = target.MutableScanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = colourAt(x, y) & ColorMask;
    }
}

std::vector<TColor> PixelsOf(const TBitmap& picture)
{
    if (picture.Empty())
        return {};
    return std::vector<TColor>(picture.Bits(), picture.Bits() + std::size_t(picture.Width()) * picture.Height());
}

void MakeVariedPicture(TBitmap& target, int width, int height)
{
    MakePicture(target, width, height, [](int x, int y) {
        // Before packing, (0,0) gives channels 0, 0, 7 and (1,0) gives 37, 5, 20; each step in x
        // or y changes all three channels.
        return PackColor(x * 37 + y * 11, x * 5 + y * 71, x * 13 + y * 29 + 7);
    });
}
