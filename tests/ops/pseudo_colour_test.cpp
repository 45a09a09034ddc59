// Pseudo-colouring and exposure on pixel tables and over every channel
// value, run through the operation runner of a document without windows.
#include "ops/pseudo_colour.h"
#include "raster/exceptions.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

namespace {

constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }

// Sets only ExposureLevel; every other argument keeps its default.
OperationArguments Level(int level)
{
    OperationArguments arguments;
    arguments.ExposureLevel = level;
    return arguments;
}

// Runs an operation on a one-row picture of the given pixels and returns the
// result row.
std::vector<TColor> RunOn(const std::vector<TColor>& pixels, const char* handler, const OperationArguments& arguments = {})
{
    TBitmap picture;
    MakePicture(picture, static_cast<int>(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
    PictureDocument document;
    document.Fill(picture);
    RunOperation(document, handler, arguments);
    return PixelsOf(document.ShownBitmap());
}

TEST(PseudoColour, PixelTables)
{
    struct Case {
        const char* handler;
        OperationArguments arguments;
        std::vector<TColor> in, out;
    };
    const TColor white = Rgb(255, 255, 255), flower = Rgb(178, 47, 45);
    // For N34, (76,150,29) gives 76/0.299=254.2, 150/0.587=255.5 and 29/0.114=254.4, truncated and
    // capped to (254,255,254); (30,60,10) gives (100,102,87). For N39 at 128, 127 becomes 128
    // while 128 and 129 are kept.
    const Case cases[] = {
        {"N27", {}, {white, 0, flower, Rgb(1, 1, 1)}, {Rgb(254, 0, 0), 0, Rgb(85, 0, 0), 0}},
        {"N28", {}, {white, flower}, {Rgb(0, 254, 0), Rgb(0, 85, 0)}},
        {"N29", {}, {white, flower}, {Rgb(0, 0, 254), Rgb(0, 0, 85)}},
        {"N30", {}, {white, flower}, {Rgb(254, 254, 0), Rgb(85, 85, 0)}},
        {"N33", {}, {white, flower}, {Rgb(0, 254, 254), Rgb(0, 85, 85)}},
        {"N32", {}, {white, flower}, {Rgb(254, 0, 254), Rgb(85, 0, 85)}},
        {"N34", {},
         {Rgb(76, 150, 29), Rgb(30, 60, 10), Rgb(100, 100, 100), 0, white, Rgb(77, 149, 30)},
         {Rgb(254, 255, 254), Rgb(100, 102, 87), Rgb(255, 170, 255), 0, white, Rgb(255, 253, 255)}},
        // Each channel by itself: below the level inverted, at or above it kept.
        {"N39", Level(128), {Rgb(127, 128, 0), Rgb(255, 1, 129)}, {Rgb(128, 128, 255), Rgb(255, 254, 129)}},
        {"N39", Level(255), {Rgb(254, 255, 0)}, {Rgb(1, 255, 255)}},
        {"N39", Level(1), {Rgb(0, 1, 2)}, {Rgb(255, 1, 2)}},
        {"N39", Level(0), {Rgb(0, 1, 2)}, {Rgb(255, 1, 2)}},       // acts as 1
        {"N39", Level(-40), {Rgb(0, 1, 2)}, {Rgb(255, 1, 2)}},
        {"N39", Level(300), {Rgb(254, 255, 0)}, {Rgb(1, 255, 255)}},   // acts as 255
    };
    for (const Case& c : cases) {
        // The message includes the level, because N39 appears with several levels.
        SCOPED_TRACE(testing::Message() << c.handler << " level " << c.arguments.ExposureLevel);
        EXPECT_EQ(RunOn(c.in, c.handler, c.arguments), c.out);
    }
}

// The inverse transform against the product with each weight's reciprocal in
// extended precision, for every channel value in every channel.
TEST(PseudoColour, InverseTransformEqualsExtendedReciprocalsForEveryChannelValue)
{
    std::vector<TColor> pixels;
    for (int v = 0; v < 256; ++v)
        pixels.push_back(Rgb(v, 255 - v, (v * 7) % 256));
    const std::vector<TColor> result = RunOn(pixels, "N34");
    const auto spread = [](int c, long double weight) {
        // Multiplies by the reciprocal of each weight, caps at 255 and truncates, matching the
        // table values above.
        return static_cast<int>(std::min(255.0L, static_cast<long double>(c) * (1.0L / weight)));
    };
    for (int v = 0; v < 256; ++v) {
        const TColor p = pixels[v];
        ASSERT_EQ(result[v], Rgb(spread(RedOf(p), 0.299L), spread(GreenOf(p), 0.587L), spread(BlueOf(p), 0.114L)))
            << v;
    }
}

// Every grey gives its level less one in the saturated channels; the other
// channels are 0.
TEST(PseudoColour, SaturationsOfEveryGrey)
{
    std::vector<TColor> greys;
    for (int v = 0; v < 256; ++v)
        greys.push_back(Rgb(v, v, v));
    const std::pair<const char*, TColor> kinds[] = {{"N27", 0x000001}, {"N28", 0x000100}, {"N29", 0x010000},
                                                     {"N30", 0x000101}, {"N33", 0x010100}, {"N32", 0x010001}};
    for (const auto& [handler, channels] : kinds) {
        const std::vector<TColor> result = RunOn(greys, handler);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(result[v], static_cast<TColor>(std::max(v - 1, 0)) * channels) << handler << " " << v;
    }
}

TEST(Exposure, EveryChannelValueAtEveryLevel)
{
    std::vector<TColor> pixels;
    for (int v = 0; v < 256; ++v)
        pixels.push_back(Rgb(v, (v + 85) % 256, (v + 170) % 256));
    // Levels run one past 255 so that both clamped ends are tested against the acting level.
    for (int level = 0; level <= 256; ++level) {
        const std::vector<TColor> result = RunOn(pixels, "N39", Level(level));
        // Levels below 1 act as 1 and those above 255 act as 255, as the table cases marked "acts
        // as" show.
        const int acting = std::clamp(level, 1, 255);
        const auto expose = [acting](int c) { return c < acting ? 255 - c : c; };
        for (int v = 0; v < 256; ++v) {
            const TColor p = pixels[v];
            ASSERT_EQ(result[v], Rgb(expose(RedOf(p)), expose(GreenOf(p)), expose(BlueOf(p))))
                << "level " << level << " value " << v;
        }
    }
}

TEST(Exposure, TheDialogsLevelOutside0To255BecomesTheDefault)
{
    struct Case {
        const char* text;
        int level;
    };
    for (const Case& c : {Case{"128", 128}, Case{"0", 0}, Case{"255", 255}, Case{"256", 128}, Case{"300", 128},
                          Case{"-5", 128}, Case{"-1", 128}, Case{"17", 17}}) {
        OperationArguments arguments;
        // Preset to 3, so an expected level cannot pass just because the field kept an earlier
        // value.
        arguments.ExposureLevel = 3;
        // An empty message means the text was accepted; out-of-range integers still pass and are
        // replaced by 128, while 0 and 255 are kept.
        EXPECT_EQ(CheckExposure({c.text}, arguments), QString()) << c.text;
        EXPECT_EQ(arguments.ExposureLevel, c.level) << c.text;
    }
    OperationArguments arguments;
    // Text that is not a whole number throws ConvertError instead of returning a message.
    EXPECT_THROW(CheckExposure({"12.5"}, arguments), ConvertError);
    EXPECT_THROW(CheckExposure({"abc"}, arguments), ConvertError);
}

// Each run adds one labelled state; inside a selection the kernel's value,
// outside the source unchanged.
TEST(PseudoColourRuns, LabelsAndSelection)
{
    TBitmap picture;
    MakeVariedPicture(picture, 9, 7);
    const std::pair<const char*, QString> labelled[] = {
        {"N27", "红色饱和化"}, {"N28", "绿色饱和化"}, {"N29", "蓝色饱和化"},     {"N30", "黄色饱和化"},
        {"N33", "青色饱和化"}, {"N32", "紫色饱和化"}, {"N34", "逆色彩系统变换"}, {"N39", "曝光处理"},
    };
    for (const auto& [handler, label] : labelled) {
        SCOPED_TRACE(handler);
        PictureDocument document;
        document.Fill(picture);
        // Level(100) is passed to every handler, so the exposure run has a level and the reference
        // kernel at 389 gets the same arguments.
        const OperationArguments arguments = Level(100);
        RunOperation(document, handler, arguments, TSelection{2, 1, 6, 4});
        // After one run the history lists the opened state, then the new label marked with the
        // arrow.
        EXPECT_EQ(document.History.ListLines(), (QStringList{"打开", "→" + label}));
        // A new document per handler means the source picture is the state before the run.
        const std::vector<TColor> before = PixelsOf(picture), after = PixelsOf(document.ShownBitmap());
        std::vector<TColor> everywhere(before.size());
        Operation(handler).Span(arguments)(before.data(), everywhere.data(), static_cast<int>(before.size()));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool inside = x >= 2 && x <= 6 && y >= 1 && y <= 4;
                ASSERT_EQ(after[y * 9 + x], inside ? everywhere[y * 9 + x] : before[y * 9 + x]) << x << "," << y;
            }
    }
}

}  // namespace
