// The program's own images in the resources, and the cursors registered
// under the program's numbers.
#include "platform/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Resources, EveryIconAndGlyphLoadsAtItsSize)
{
    // Each image path is paired with the edge length it must have; all the images are square.
    const std::pair<const char*, int> images[] = {
        {":/icons/program32.xpm", 32}, {":/icons/program16.xpm", 16},  {":/icons/screen.xpm", 16},
        {":/icons/rotate.xpm", 16},    {":/icons/merge.xpm", 16},      {":/icons/grey.xpm", 16},
        {":/icons/linear.xpm", 16},    {":/icons/smooth.xpm", 16},     {":/icons/sharpen.xpm", 16},
        {":/icons/pseudocolour.xpm", 16}, {":/icons/mosaic.xpm", 16},  {":/icons/help.xpm", 16},
        {":/glyphs/save.xpm", 24},     {":/glyphs/new.xpm", 24},       {":/glyphs/open.xpm", 24},
    };
    for (const auto& [path, size] : images)
        EXPECT_EQ(QImage(path).size(), QSize(size, size)) << path;
}

TEST(Cursors, LoadInBlackAndWhiteWithTheHotSpotOnTheirPoint)
{
    // Fully transparent pixels are compared as 0, while black and white are opaque.
    constexpr QRgb transparent = 0, black = 0xFF000000, white = 0xFFFFFFFF;
    struct Case {
        const char* name;
        QPoint hotSpot;
        QRgb underHotSpot;
    };
    const Case cases[] = {
        {"AC_PEN", {1, 30}, black},         {"AC_SUCK", {1, 30}, black},
        {"AC_UPZOOM", {12, 12}, black},     {"AC_DOWNZOOM", {12, 12}, black},
        {"AC_UNZOOM", {12, 12}, transparent},
    };
    for (const auto& [name, hotSpot, underHotSpot] : cases) {
        const HCURSOR cursor = LoadCursorA(name);
        ASSERT_TRUE(cursor) << name;
        const QImage image = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_EQ(cursor->hotSpot(), hotSpot) << name;
        // Maps any pixel with alpha 0 to plain 0, whatever colour bits it keeps, so that all
        // transparent pixels compare equal.
        const auto seen = [&](QPoint at) { return qAlpha(image.pixel(at)) ? image.pixel(at) : transparent; };
        EXPECT_EQ(seen(hotSpot), underHotSpot) << name;
        std::set<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                colours.insert(seen({x, y}));
        // Exactly three colours are allowed: no greys and no partly transparent pixels.
        EXPECT_EQ(colours, (std::set<QRgb>{transparent, black, white})) << name;
    }
    // AC_REC does not load, and its null handle is used below as an undefined cursor.
    EXPECT_FALSE(LoadCursorA("AC_REC"));
}

TEST(Cursors, ARegisteredNumberShowsItsCursorAndAnUndefinedOneTheArrow)
{
    const auto shown = [] { return QGuiApplication::overrideCursor(); };
    constexpr int pen = 1, undefined = 2;
    Screen::RegisterCursor(pen, LoadCursorA("AC_PEN"));
    // Registering the null handle leaves the number unregistered, so setting that number shows the
    // arrow.
    Screen::RegisterCursor(undefined, LoadCursorA("AC_REC"));
    // Registering over crCross does not replace it: setting crCross still shows Qt's cross.
    Screen::RegisterCursor(Screen::crCross, LoadCursorA("AC_PEN"));
    EXPECT_TRUE(Screen::CursorRegistered(pen));
    EXPECT_FALSE(Screen::CursorRegistered(undefined));

    Screen::SetCursor(pen);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown()->hotSpot(), QPoint(1, 30));
    Screen::SetCursor(undefined);
    EXPECT_EQ(shown()->shape(), Qt::ArrowCursor);
    Screen::SetCursor(Screen::crCross);
    EXPECT_EQ(shown()->shape(), Qt::CrossCursor);

    // A number on show follows its registration.
    Screen::SetCursor(pen);
    // Re-registering the number on show updates the shown cursor at once; registering null then
    // removes it, and the arrow shows instead.
    Screen::RegisterCursor(pen, LoadCursorA("AC_UPZOOM"));
    EXPECT_EQ(shown()->hotSpot(), QPoint(12, 12));
    Screen::RegisterCursor(pen, nullptr);
    EXPECT_FALSE(Screen::CursorRegistered(pen));
    EXPECT_EQ(shown()->shape(), Qt::ArrowCursor);

    // crDefault removes the override cursor, so none is left.
    Screen::SetCursor(Screen::crDefault);
    EXPECT_FALSE(shown());
}

}  // namespace
