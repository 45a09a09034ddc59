// Fitting a window into the free area of a screen.
#include "platform/screen_pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, AWindowKeepsItsSizeAndPlaceWhereTheScreenHoldsThemAndIsFittedWhereItDoesNot)
{
    // A 738 × 632 window at (226, 179), reaching 964 across and 811 down.
    const QRect mainWindow(226, 179, 738, 632);
    const struct {
        const char* screen;
        QRect free;
        QRect fitted;
    } screens[] = {
        {"1280 x 1024", {0, 0, 1280, 1024}, mainWindow},
        {"just large enough", {226, 179, 738, 632}, mainWindow},
        {"1024 x 768: moved left and up", {0, 0, 1024, 768}, {226, 136, 738, 632}},
        {"800 x 600: moved and made lower", {0, 0, 800, 600}, {62, 0, 738, 600}},
        {"640 x 512, a screen scaled by two: the whole screen", {0, 0, 640, 512}, {0, 0, 640, 512}},
        {"a panel on top and at the left", {64, 32, 640, 480}, {64, 32, 640, 480}},
        {"a screen further right", {1280, 0, 800, 600}, {1280, 0, 738, 600}},
    };
    // Worked cases: on 1024 × 768 the bottom edge 811 overshoots, so y becomes 768 - 632 = 136. On
    // 800 × 600, x becomes 800 - 738 = 62 and the height is cut to 600. A window left of the free
    // area moves to that area's left edge, x 1280.
    for (const auto& s : screens)
        EXPECT_EQ(Screen::FitInside(mainWindow, s.free), s.fitted) << s.screen;
}

}  // namespace
