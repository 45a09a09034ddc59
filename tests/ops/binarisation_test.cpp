// Binarisation: the grey level, the threshold search, the two passes with
// their progress, and the fast row passes against the plain per-pixel rule.
#include "ops/binarisation.h"
#include "ops/luminance.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <random>

namespace {

constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }
constexpr TColor Grey(int v) { return Rgb(v, v, v); }

struct Binarised {
    std::vector<TColor> pixels;
    int threshold;
};

Binarised RunOn(const TBitmap& picture, std::optional<TSelection> selection = std::nullopt,
              OperationListener* listener = nullptr)
{
    PictureDocument document;
    document.Fill(picture);
    TSelection frameSelection = selection.value_or(TSelection{});
    OperationFrame frame(frameSelection, selection.has_value(), listener);
    const OperationResults results = document.RunOperation(Operation("N43"), {}, frame);
    return {PixelsOf(document.ShownBitmap()), results.BinaryThreshold};
}

Binarised RunRow(const std::vector<TColor>& row)
{
    TBitmap picture;
    MakePicture(picture, static_cast<int>(row.size()), 1, [&](int x, int) { return row[x]; });
    return RunOn(picture);
}

// The method pixel by pixel, reading through the canvas (a read outside the
// picture gives 0xFFFFFFFF, grey level 255).
Binarised PlainRule(const TBitmap& picture, const TSelection& s)
{
    const TCanvas& canvas = *picture.Canvas();
    EdgeHistogram histogram = {};
    for (int y = s.SelTop; y <= s.SelBottom; ++y)
        for (int x = s.SelLeft; x <= s.SelRight; ++x) {
            const int level = GreyLevel(canvas.Pixel(x, y));
            std::int64_t sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int neighbour = GreyLevel(canvas.Pixel(x + dx, y + dy));
                    if ((dx || dy) && neighbour < level)
                        sum += level - neighbour;
                }
            histogram[level] += sum;
        }
    const int threshold = FindBinaryThreshold(histogram);
    std::vector<TColor> pixels = PixelsOf(picture);
    for (int y = s.SelTop; y <= s.SelBottom; ++y)
        for (int x = s.SelLeft; x <= s.SelRight; ++x)
            pixels[y * picture.Width() + x] = GreyLevel(canvas.Pixel(x, y)) > threshold ? clWhite : clBlack;
    return {pixels, threshold};
}

TEST(GreyLevel, GreysKeepTheirLevelColoursTakeTheLuminanceOutsideIs255)
{
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(GreyLevel(Grey(v)), v);
    EXPECT_EQ(GreyLevel(Rgb(178, 47, 45)), 85);
    EXPECT_EQ(GreyLevel(Rgb(1, 0, 0)), 0);
    EXPECT_EQ(GreyLevel(Rgb(255, 255, 254)), YiqLuminance(255, 255, 254));
    EXPECT_EQ(GreyLevel(OutsideColor), 255);
}

// The row form takes most levels from a short sum and redoes only blocks
// where the dropped bits could carry; every colour, at every offset within
// a block, must give GreyLevel's answer.
TEST(GreyLevel, RowFormAgreesForEveryColour)
{
    constexpr int RowLength = 4099;  // not a whole number of blocks
    std::vector<TColor> colours(RowLength);
    std::vector<std::uint8_t> levels(RowLength);
    for (TColor first = 0; first < (1u << 24); first += RowLength) {
        for (int i = 0; i < RowLength; ++i)
            colours[i] = (first + i) & ColorMask;
        GreyLevelRow(colours.data(), levels.data(), RowLength);
        for (int i = 0; i < RowLength; ++i)
            if (levels[i] != GreyLevel(colours[i]))
                FAIL() << std::hex << "colour 0x" << colours[i] << ": " << std::dec << int(levels[i]) << " instead of "
                       << GreyLevel(colours[i]);
    }
}

TEST(BinaryThreshold, LargestEntryLowestOnTiesNever255)
{
    struct Case {
        std::vector<std::pair<int, std::int64_t>> entries;
        int threshold;
    };
    const Case cases[] = {
        {{}, 0},
        {{{100, 100}, {200, 100}}, 100},
        {{{7, 5}, {3, 5}, {250, 4}}, 3},
        {{{254, 9}, {253, 8}}, 254},
        {{{255, 1000}, {20, 1}}, 20},
        {{{255, 1000}}, 0},
        {{{0, 50}, {1, 50}}, 0},
        {{{40, std::int64_t(1) << 40}, {41, (std::int64_t(1) << 40) - 1}}, 40},
    };
    for (const Case& c : cases) {
        EdgeHistogram histogram = {};
        for (const auto& [level, value] : c.entries)
            histogram[level] = value;
        EXPECT_EQ(FindBinaryThreshold(histogram), c.threshold);
    }
}

TEST(Binarisation, EdgeCases)
{
    struct Case {
        const char* name;
        std::vector<TColor> in;
        int threshold;
        std::vector<TColor> out;
    };
    const TColor white = clWhite, black = clBlack;
    const Case cases[] = {
        // Entries 100 and 200 both get 100: the tie goes to 100.
        {"0 100 200", {Grey(0), Grey(100), Grey(200)}, 100, {black, black, white}},
        {"flat grey", {Grey(90), Grey(90), Grey(90)}, 0, {white, white, white}},
        {"flat black", {black, black}, 0, {black, black}},
        {"flat as dark as black", {Rgb(1, 0, 0), Rgb(1, 0, 0)}, 0, {black, black}},
        {"black and white", {white, black, white, black}, 0, {white, black, white, black}},
        {"one pixel", {Grey(7)}, 0, {white}},
        // Colours by their luminance: (178, 47, 45) is level 85.
        {"colours", {Rgb(178, 47, 45), Grey(10), Grey(85)}, 85, {black, black, black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Binarised result = RunRow(c.in);
        EXPECT_EQ(result.threshold, c.threshold);
        EXPECT_EQ(result.pixels, c.out);
    }
}

// The row passes against the plain rule: pictures so small or thin that all
// is border, odd sizes, larger ones, with and without a selection (whose
// edge pixels still see neighbours outside it), on pictures with few grey
// levels so that the histogram has real competition.
TEST(Binarisation, RowPassesEqualThePlainRule)
{
    struct Case {
        int width, height;
        std::optional<TSelection> selection;
    };
    const Case cases[] = {
        {1, 1, std::nullopt},  {2, 1, std::nullopt},  {1, 3, std::nullopt},  {2, 2, std::nullopt},
        {3, 3, std::nullopt},  {5, 2, std::nullopt},  {17, 9, std::nullopt}, {64, 33, std::nullopt},
        {301, 123, std::nullopt},
        {17, 9, TSelection{3, 2, 11, 6}},   {17, 9, TSelection{0, 0, 0, 8}},   {17, 9, TSelection{16, 8, 16, 8}},
        {17, 9, TSelection{-4, 5, 40, 30}}, {17, 9, TSelection{9, 6, 2, 1}},   {64, 33, TSelection{1, 1, 62, 31}},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        for (int variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " variant " << variant);
            TBitmap picture;
            MakePicture(picture, c.width, c.height, [&](int, int) {
                const int v = static_cast<int>(random() % 6) * 40;
                return variant == 0 ? Grey(v) : variant == 1 ? Rgb(v, random() % 256, v / 2) : random() & ColorMask;
            });
            PictureDocument document;
            document.Fill(picture);
            TSelection selection = c.selection.value_or(TSelection{});
            OperationFrame frame(selection, c.selection.has_value(), nullptr);
            const OperationResults results = document.RunOperation(Operation("N43"), {}, frame);
            const Binarised expected = PlainRule(picture, selection);
            EXPECT_EQ(results.BinaryThreshold, expected.threshold);
            ASSERT_EQ(PixelsOf(document.ShownBitmap()), expected.pixels);
            EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], "图像二值化");
        }
    }
}

// Isolated pixels of level 254 on black each add 8 x 254 to entry 254; over
// a million of them pass 2^31 - 1. With 32-bit entries the sum would turn
// negative and the threshold fall to 0, leaving those pixels white.
TEST(Binarisation, EntriesPastTwoToThe31StillWin)
{
    TBitmap picture;
    MakePicture(picture, 2100, 2100, [](int x, int y) { return x % 2 == 0 && y % 2 == 0 ? Grey(254) : clBlack; });
    const Binarised result = RunOn(picture);
    EXPECT_EQ(result.threshold, 254);
    EXPECT_EQ(result.pixels, std::vector<TColor>(2100 * 2100, clBlack));
}

// Records the progress bar's moves and resets in order.
struct ProgressLog : OperationListener {
    std::string events;
    void ProgressReset() override { events += 'R'; }
    void ProgressStep() override { events += 'S'; }
};

// The bar through both passes, as one tick per pixel would drive it: the
// first pass ticks every pixel and once more every selected pixel; then the
// counter and the bar go back to 0; the second pass ticks every selected
// pixel.
TEST(Binarisation, ProgressOfBothPassesWithTheResetBetween)
{
    struct Case {
        int width, height;
        std::optional<TSelection> selection;
    };
    const Case cases[] = {
        {40, 30, std::nullopt}, {40, 30, TSelection{5, 4, 30, 20}}, {40, 30, TSelection{5, 5, 9, 9}},
        {7, 3, std::nullopt},   {40, 30, TSelection{30, 20, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        TBitmap picture;
        MakeVariedPicture(picture, c.width, c.height);
        ProgressLog log;
        RunOn(picture, c.selection, &log);

        const TSelection s = c.selection.value_or(TSelection{0, 0, c.width - 1, c.height - 1});
        const int selected = s.SelLeft <= s.SelRight && s.SelTop <= s.SelBottom
                                 ? (s.SelRight - s.SelLeft + 1) * (s.SelBottom - s.SelTop + 1)
                                 : 0;
        ProgressLog expected;
        expected.events = "RS";   // BeginOperation
        OperationProgress progress(&expected);
        progress.Start(s.SelLeft, s.SelTop, s.SelRight, s.SelBottom);
        for (int i = 0; i < c.width * c.height + selected; ++i)
            progress.ProgressTick();
        progress.ProgressCounter = 0;
        progress.Reset();
        for (int i = 0; i < selected; ++i)
            progress.ProgressTick();
        EXPECT_EQ(log.events, expected.events);
    }
}

}  // namespace
