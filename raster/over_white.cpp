#include "raster/over_white.h"

#include <algorithm>

void ComposePremultipliedOverWhite(TColor* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const TColor p = pixels[i];
        const int clear = 255 - static_cast<int>(p >> 24);
        // A file that stores a channel above its alpha is held at white.
        pixels[i] = PackColor(std::min(RedOf(p) + clear, 255), std::min(GreenOf(p) + clear, 255),
                              std::min(BlueOf(p) + clear, 255));
    }
}
