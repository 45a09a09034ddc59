// Draws the gallery's test picture, a small landscape: a sky shading from
// deep blue to pale at the horizon, the sun with its glow, a cloud, far and
// near hills, a brick house with a tiled roof, windows and a door, a tree, a
// fence of thin posts, a path, a striped field and flowers in the grass. It
// has smooth shading, hard edges, textures, one-pixel details and strong
// colours, so that every image operation shows what it does.
//
// Usage: gallery_scene OUTPUT.png [WIDTH HEIGHT]   (320 x 240 by default)
//
// Every pixel is the mean of 4 x 4 samples of the scene; the arithmetic is
// plain IEEE double with no library functions but exact ones (square root,
// floor, remainder), and the textures come from an integer hash, so the
// picture is the same on every machine.
#include "raster/bitmap.h"
#include "raster/picture_file.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scaled(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb Plus(Rgb c, double d) { return {c.r + d, c.g + d, c.b + d}; }

// A value in -1..1 for an integer cell, the same on every machine.
double Hash(int x, int y, int salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u
                      ^ static_cast<std::uint32_t>(salt) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFF) / 32767.5 - 1.0;
}

// A smooth bump of height 1 at c, half as high at c +- w.
double Bump(double u, double c, double w)
{
    const double d = (u - c) / w;
    return 1.0 / (1.0 + d * d);
}

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// One point of the scene. (u, v) is the point in picture units: u across
// from 0 to aspect, v down from 0 to 1. (px, py) is its pixel, which the
// textures use.
class Scene {
public:
    Scene(int width, int height) : aspect_(static_cast<double>(width) / height), pixel_(1.0 / height) {}

    Rgb At(double u, double v, int px, int py) const
    {
        const double x = u / aspect_;   // 0..1 across
        Rgb c = Sky(u, v);
        if (InCloud(u, v))
            c = Mix({248, 248, 252}, {196, 200, 214}, Clamp01((v - 0.12) / 0.12));
        if (v > FarRidge(x))
            c = Mix({104, 138, 160}, {84, 124, 118}, Clamp01((v - FarRidge(x)) / 0.12));
        if (v > NearRidge(x))
            c = Ground(x, v, px, py);
        if (const double trunk = std::fabs(u - TreeU()); trunk < 0.016 && v > 0.50 && v < 0.66)
            c = Scaled({104, 72, 44}, 0.8 + 0.2 * (trunk / 0.016) + 0.06 * Hash(px, py / 3, 5));
        if (InCrown(u, v))
            c = Crown(u, v, px, py);
        House(u, v, px, py, c);
        Fence(u, v, px, py, c);
        return c;
    }

private:
    static constexpr double SunV = 0.19;
    static constexpr double SunRadius = 0.065;
    double SunU() const { return 0.80 * aspect_; }
    double TreeU() const { return 0.17 * aspect_; }

    Rgb Sky(double u, double v) const
    {
        Rgb c = Mix({28, 74, 168}, {178, 212, 240}, Clamp01(v / 0.58));
        const double du = u - SunU(), dv = v - SunV;
        const double d = std::sqrt(du * du + dv * dv);
        if (d < SunRadius)
            return {255, 236 - 50 * (d / SunRadius) * (d / SunRadius), 110 - 60 * (d / SunRadius)};
        const double glow = Clamp01(1 - d / 0.38);
        return Mix(c, {255, 238, 196}, 0.75 * glow * glow);
    }

    bool InCloud(double u, double v) const
    {
        static constexpr double puffs[][3] = {
            {0.14, 0.20, 0.055}, {0.22, 0.16, 0.075}, {0.31, 0.19, 0.06}, {0.38, 0.21, 0.04}};
        for (const auto& p : puffs) {
            const double du = u - p[0] * aspect_, dv = (v - p[1]) * 1.6;
            if (du * du + dv * dv < p[2] * p[2] && v < 0.235)
                return true;
        }
        return false;
    }

    static double FarRidge(double x) { return 0.50 - 0.13 * Bump(x, 0.62, 0.14) - 0.07 * Bump(x, 0.05, 0.12); }
    static double NearRidge(double x) { return 0.64 - 0.10 * Bump(x, 0.18, 0.20) - 0.07 * Bump(x, 0.95, 0.12); }

    // Grass darkening toward the viewer with a fine texture; a path from
    // the door widening toward the bottom; a striped field on the right;
    // flowers scattered in the grass.
    Rgb Ground(double x, double v, int px, int py) const
    {
        const double depth = Clamp01((v - NearRidge(x)) / 0.4);
        const double pathHalf = 0.015 + 0.10 * Clamp01((v - 0.80) / 0.20);
        const double pathCentre = 0.47 + 0.10 * (v - 0.80);
        if (v > 0.80 && std::fabs(x - pathCentre) < pathHalf)
            return Plus({196, 170, 126}, 14 * Hash(px, py, 3));
        if (x > 0.70 - 0.25 * (v - 0.62) && v > NearRidge(x) + 0.03 && v < 0.86) {
            const bool furrow = (px + 2 * py) / 3 % 3 == 0;
            return Plus(furrow ? Rgb{176, 132, 40} : Rgb{226, 194, 70}, 8 * Hash(px, py, 4));
        }
        Rgb grass = Mix({96, 168, 58}, {40, 112, 34}, depth);
        grass = Plus(grass, 16 * Hash(px, py / 2, 1));
        if (v > 0.84)
            Flower(px, py, grass);
        return grass;
    }

    // In most cells of 7 x 7 pixels, a flower: a cross of five pixels in
    // one of five colours.
    static void Flower(int px, int py, Rgb& c)
    {
        static constexpr Rgb colours[] = {{230, 30, 40}, {210, 40, 200}, {250, 220, 30}, {238, 238, 238}, {60, 90, 230}};
        const int cx = px / 7, cy = py / 7;
        if (Hash(cx, cy, 6) < 0.1)
            return;
        const int fx = cx * 7 + 1 + static_cast<int>(2.4 * (Hash(cx, cy, 7) + 1));
        const int fy = cy * 7 + 1 + static_cast<int>(2.4 * (Hash(cx, cy, 8) + 1));
        if (std::abs(px - fx) + std::abs(py - fy) <= 1) {
            const int kind = static_cast<int>(2.5 * (Hash(cx, cy, 9) + 1)) % 5;
            c = Plus(colours[kind], 12 * Hash(px, py, 13));
        }
    }

    bool InCrown(double u, double v) const
    {
        const double du = u - TreeU(), dv = v - 0.45;
        return du * du + dv * dv < 0.085 * 0.085;
    }

    // Lit from the upper right, toward the sun, with leafy blotches.
    Rgb Crown(double u, double v, int px, int py) const
    {
        const double light = Clamp01(0.5 + ((u - TreeU()) - (v - 0.45)) / 0.17);
        const Rgb base = Mix({22, 70, 26}, {94, 160, 52}, light);
        return Plus(base, 22 * Hash(px / 2, py / 2, 2));
    }

    // The house: walls of bricks, a tiled roof, a chimney, two windows with
    // their frames and bars, and a door with its knob.
    void House(double u, double v, int px, int py, Rgb& c) const
    {
        const double left = 0.36 * aspect_, right = 0.58 * aspect_;
        const double eave = 0.56, base = 0.80, apex = 0.37;
        const double middle = (left + right) / 2, overhang = 0.02;
        // Chimney, then the roof in front of it.
        if (u > middle + 0.05 && u < middle + 0.085 && v > 0.38 && v < 0.48)
            c = std::fmod(v, 0.03) < pixel_ ? Rgb{200, 190, 180} : Rgb{150, 60, 44};
        const double roofHalf = (right - left) / 2 + overhang;
        if (v >= apex && v < eave && std::fabs(u - middle) < roofHalf * (v - apex) / (eave - apex)) {
            const bool tileEdge = (py % 4 == 0) || ((px + (py / 4) * 3) % 7 == 0);
            const Rgb tile = u < middle ? Rgb{76, 82, 110} : Rgb{56, 60, 84};
            c = tileEdge ? Scaled(tile, 0.7) : Plus(tile, 6 * Hash(px / 7, py / 4, 10));
            return;
        }
        if (u < left || u > right || v < eave || v >= base)
            return;
        // Door.
        if (std::fabs(u - middle) < 0.035 && v > 0.67) {
            c = (std::fabs(u - (middle + 0.022)) < 0.006 && std::fabs(v - 0.74) < 0.006)
                    ? Rgb{250, 210, 60}
                    : Rgb{110, 66, 34};
            return;
        }
        // Windows: glass with a reflection, a white frame and a cross of bars.
        for (const double centre : {left + 0.055, right - 0.055}) {
            const double du = u - centre, dv = v - 0.645;
            if (std::fabs(du) < 0.035 && std::fabs(dv) < 0.035) {
                const bool frame = std::fabs(du) > 0.035 - 1.5 * pixel_ || std::fabs(dv) > 0.035 - 1.5 * pixel_;
                const bool bar = std::fabs(du) < 0.5 * pixel_ || std::fabs(dv) < 0.5 * pixel_;
                c = frame || bar ? Rgb{245, 245, 240} : Mix({190, 226, 250}, {70, 120, 190}, Clamp01(0.5 + (du + dv) / 0.07));
                return;
            }
        }
        // Bricks of 8 x 3 pixels, every other row shifted by half a brick.
        const int row = py / 3;
        const int column = (px + (row % 2) * 4) / 8;
        const bool mortar = py % 3 == 0 || (px + (row % 2) * 4) % 8 == 0;
        const Rgb brick = Plus({176, 76, 52}, 18 * Hash(column, row, 11));
        c = mortar ? Rgb{214, 204, 188} : brick;
        if (u > middle)
            c = Scaled(c, 0.84);   // the wall away from the sun
    }

    // Whitewashed posts one pixel wide every six pixels, and two rails.
    void Fence(double u, double v, int px, int py, Rgb& c) const
    {
        const double x = u / aspect_;
        if (x > 0.33 || v < 0.76 || v > 0.87)
            return;
        const double postPitch = 6 * pixel_;
        const bool post = std::fmod(u, postPitch) < pixel_ && v > 0.765;
        const bool rail = std::fabs(v - 0.79) < 0.5 * pixel_ || std::fabs(v - 0.845) < 0.5 * pixel_;
        if (post || rail)
            c = Plus({226, 226, 218}, 14 * Hash(px, py, 12));
    }

    double aspect_;
    double pixel_;   // one pixel in picture units
};

int Channel(double value) { return static_cast<int>(std::clamp(std::floor(value + 0.5), 0.0, 255.0)); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: gallery_scene OUTPUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 320;
    const int height = argc == 4 ? std::atoi(argv[3]) : 240;
    if (width < 16 || height < 16) {
        std::fprintf(stderr, "gallery_scene: the picture must be at least 16 x 16\n");
        return 2;
    }
    const Scene scene(width, height);
    constexpr int samples = 4;
    TBitmap picture;
    picture.SetSize(width, height);
    for (int py = 0; py < height; ++py) {
        TColor* row = picture.MutableScanLine(py);
        for (int px = 0; px < width; ++px) {
            Rgb sum = {0, 0, 0};
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    const double u = (px + (i + 0.5) / samples) / height;
                    const double v = (py + (j + 0.5) / samples) / height;
                    const Rgb c = scene.At(u, v, px, py);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            const Rgb mean = Scaled(sum, 1.0 / (samples * samples));
            row[px] = PackColor(Channel(mean.r), Channel(mean.g), Channel(mean.b));
        }
    }
    WritePictureFile(QString::fromLocal8Bit(argv[1]), picture);
    return 0;
}
