#include "dialogs/sample_picture.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Sky fading into a meadow, a flower of eight petals with a yellow heart,
// and a stem with one leaf.
// Coordinates are those of a 150 x 113 picture.
Rgb SampleColour(double x, double y)
{
    const double w = SamplePictureWidth, h = SamplePictureHeight;
    Rgb colour = y < h * 0.55 ? Mix({120, 180, 240}, {200, 230, 250}, y / (h * 0.55))
                              : Mix({90, 170, 60}, {30, 100, 30}, (y - h * 0.55) / (h * 0.45));
    const double cx = w * 0.5, cy = h * 0.42;
    // Stem and leaf.
    if (y > cy && std::abs(x - cx - std::sin((y - cy) / 14.0) * 3.0) < 2.2)
        colour = {40, 130, 40};
    const double lx = (x - cx - 14) / 13.0, ly = (y - h * 0.78) / 5.0;
    if (lx * lx + ly * ly < 1.0)
        colour = Mix({60, 160, 50}, {30, 110, 30}, lx * 0.5 + 0.5);
    // Petals: a radius that swells eight times around the centre.
    const double dx = x - cx, dy = y - cy;
    const double radius = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    const double petalEdge = 26.0 + 12.0 * std::pow(std::abs(std::cos(angle * 4.0)), 0.6);
    if (radius < petalEdge)
        colour = Mix({250, 70, 90}, {170, 10, 40}, radius / petalEdge);
    if (radius < 9.0)
        colour = Mix({255, 230, 60}, {230, 150, 20}, radius / 9.0);
    return colour;
}

}  // namespace

void PaintSamplePicture(TBitmap& target, int width, int height)
{
    target.SetSize(width, height);
    const double scaleX = double(SamplePictureWidth) / width, scaleY = double(SamplePictureHeight) / height;
    for (int y = 0; y < height; ++y) {
        TColor* row = target.MutableScanLine(y);
        for (int x = 0; x < width; ++x) {
            const Rgb c = SampleColour((x + 0.5) * scaleX, (y + 0.5) * scaleY);
            row[x] = PackColor(static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b));
        }
    }
}
