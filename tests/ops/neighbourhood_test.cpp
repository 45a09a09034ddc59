// The neighbourhood filters on small pictures, run through the operation
// runner: the edge cases of each kind, and the fast interior path compared
// with the plain template rule pixel by pixel.
#include "ops/neighbourhood.h"
#include "ops/template_rows.h"
#include "raster/exceptions.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <random>

namespace {

// The first argument is red, as read back by RedOf.
constexpr TColor Rgb(int r, int g, int b) { return PackColor(r, g, b); }

// The menu item of each kind 1..5.
const char* const KindHandlers[] = {"", "N20", "N22", "N25", "N37", "N42"};

// Fills cells row by row from the top-left. Cells not listed stay 0, so a 3 x 3 list leaves the
// fourth row and column empty.
TemplateCells Cells(std::initializer_list<std::initializer_list<int>> rows)
{
    TemplateCells cells = {};
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (int w : row)
            cells[i][j++] = w;
        ++i;
    }
    return cells;
}

// Sets the template and the width that says how much of it the filter uses.
OperationArguments UserTemplate(const TemplateCells& cells, int width)
{
    OperationArguments arguments;
    arguments.FilterTemplate = cells;
    arguments.TemplateWidth = width;
    return arguments;
}

OperationArguments EmbossArguments(int direction, int greyLevel)
{
    OperationArguments arguments;
    arguments.EmbossDirection = direction;
    arguments.EmbossGreyLevel = greyLevel;
    return arguments;
}

OperationArguments MosaicArguments(int size)
{
    OperationArguments arguments;
    arguments.MosaicSize = size;
    return arguments;
}

// A document of the picture after one run of the operation.
struct Ran {
    TBitmap before;
    PictureDocument document;
    Ran(const TBitmap& picture, const char* handler, const OperationArguments& arguments = {},
        std::optional<TSelection> selection = std::nullopt, OperationListener* listener = nullptr)
    {
        before.Assign(picture);
        document.Fill(picture);
        RunOperation(document, handler, arguments, selection, listener);
    }
    // Reads the shown bitmap through ScanLine with no range check, so x and y must lie inside the
    // picture.
    TColor At(int x, int y) const { return document.ShownBitmap().ScanLine(y)[x]; }
    TColor Before(int x, int y) const { return before.ScanLine(y)[x]; }
};

void MakeOneColour(TBitmap& picture, int width, int height, TColor colour)
{
    MakePicture(picture, width, height, [colour](int, int) { return colour; });
}

// Each channel of the colour scaled by n / d, truncated.
TColor Scaled(TColor c, int n, int d)
{
    return Rgb(RedOf(c) * n / d, GreenOf(c) * n / d, BlueOf(c) * n / d);
}

TEST(Neighbourhood, EdgeFindingTurnsAFlatPictureBlack)
{
    TBitmap picture;
    MakeOneColour(picture, 7, 5, Rgb(90, 140, 200));
    // With every pixel the same colour, the filter's result is black everywhere, edges included.
    const Ran run(picture, "N22");
    EXPECT_EQ(PixelsOf(run.document.ShownBitmap()), std::vector<TColor>(35, clBlack));
}

TEST(Neighbourhood, LaplacianAtTheCornersCountsOnlyTheNeighboursInside)
{
    // 5 x pixel - right - lower at the top-left corner; 5 x pixel - left -
    // upper at the bottom-right one, clamped per channel.
    TBitmap picture;
    const TColor pixels[3][3] = {
        {Rgb(100, 10, 60), Rgb(50, 0, 100), Rgb(1, 2, 3)},
        {Rgb(20, 5, 30), Rgb(9, 9, 9), Rgb(4, 40, 7)},
        {Rgb(6, 6, 6), Rgb(30, 200, 0), Rgb(40, 50, 60)},
    };
    MakePicture(picture, 3, 3, [&](int x, int y) { return pixels[y][x]; });
    const Ran run(picture, "N25", UserTemplate(LaplacianTemplate(1), 3));
    // Top-left: red 5 x 100 - 50 - 20 = 430 caps at 255, green 50 - 0 - 5 = 45, blue 300 - 100 -
    // 30 = 170.
    EXPECT_EQ(run.At(0, 0), Rgb(255, 45, 170));
    // Bottom-right blue: 5 x 60 - 0 - 7 = 293, capped at 255.
    EXPECT_EQ(run.At(2, 2), Rgb(200 - 30 - 4, 250 - 200 - 40, 255));
}

TEST(Neighbourhood, SofteningDividesBySixteenAlsoAtTheEdges)
{
    const TColor g = Rgb(200, 100, 37);
    TBitmap picture;
    MakeOneColour(picture, 8, 7, g);
    const Ran run(picture, "N42");
    // Rows 1..4 are clear of the top and bottom edges, so only the columns change the expected
    // fraction there.
    for (int y = 1; y <= 7 - 3; ++y) {
        SCOPED_TRACE(y);
        // The divisor stays 16 when window cells fall outside. Each edge pixel keeps only the
        // share of weight still inside: 12 of 16 here, 8 at the last column, 9 and 4 at the
        // corners.
        EXPECT_EQ(run.At(0, y), Scaled(g, 12, 16));
        for (int x = 1; x <= 8 - 3; ++x)
            EXPECT_EQ(run.At(x, y), g);
        EXPECT_EQ(run.At(8 - 2, y), Scaled(g, 12, 16));
        EXPECT_EQ(run.At(8 - 1, y), Scaled(g, 8, 16));
    }
    EXPECT_EQ(run.At(0, 0), Scaled(g, 9, 16));
    EXPECT_EQ(run.At(7, 6), Scaled(g, 4, 16));
}

TEST(Neighbourhood, UserTemplatesDivideByTheCountedCells)
{
    // The weights sum to 16, but the divisor is the number of counted cells: 9 inside, 4 at a
    // corner.
    const TemplateCells binomial = Cells({{1, 2, 1}, {2, 4, 2}, {1, 2, 1}});
    struct Case {
        TColor colour;
        TColor inside;   // where the whole window lies in the picture
    };
    const Case cases[] = {
        {Rgb(100, 9, 0), Rgb(1600 / 9, 16, 0)},   // 16 g / 9, not / 16
        {Rgb(200, 143, 144), Rgb(255, 254, 255)},  // at most 255
    };
    for (const Case& c : cases) {
        TBitmap picture;
        MakeOneColour(picture, 5, 4, c.colour);
        const Ran run(picture, "N20", UserTemplate(binomial, 3));
        EXPECT_EQ(run.At(2, 2), c.inside);
        // At the corner four cells count: 9 g / 4.
        EXPECT_EQ(run.At(0, 0), Rgb(std::min(RedOf(c.colour) * 9 / 4, 255), std::min(GreenOf(c.colour) * 9 / 4, 255),
                                    std::min(BlueOf(c.colour) * 9 / 4, 255)));
    }
}

// A template with one non-zero cell copies the pixel that cell weights; the
// window of width 4 reaches one pixel further right and down than that of
// width 3. Where the cell falls outside the picture no cell counts, and the
// pixel keeps its own colour.
TEST(Neighbourhood, TheWindowOfEachWidthAndAPixelWithoutCountedCells)
{
    struct Case {
        // Row r and column c weight the pixel at dx = c - 2 and dy = r - 2 for both widths, so a
        // width-3 window spans -1..1 and a width-4 window spans -1..2.
        int width, row, column;   // the one cell of weight 1
        int dx, dy;               // the pixel it weights
    };
    const Case cases[] = {
        {3, 3, 3, 1, 1}, {3, 1, 1, -1, -1}, {4, 4, 4, 2, 2}, {4, 1, 4, 2, -1}, {4, 2, 2, 0, 0},
    };
    TBitmap picture;
    MakeVariedPicture(picture, 7, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " (" << c.row << "," << c.column << ")");
        TemplateCells cells = {};
        // Case rows and columns count from 1, and the cells from 0.
        cells[c.row - 1][c.column - 1] = 1;
        const Ran run(picture, "N20", UserTemplate(cells, c.width));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool inside = x + c.dx >= 0 && x + c.dx < 7 && y + c.dy >= 0 && y + c.dy < 6;
                // If the weighted pixel lies outside the picture, no cell counts and the expected
                // value is the pixel's own colour.
                ASSERT_EQ(run.At(x, y), inside ? run.Before(x + c.dx, y + c.dy) : run.Before(x, y)) << x << "," << y;
            }
    }
}

TEST(Neighbourhood, AnAllZeroTemplateLeavesThePictureAndAddsAState)
{
    TBitmap picture;
    MakeVariedPicture(picture, 6, 5);
    // With every cell zero, no cell counts anywhere, so every pixel keeps its colour. The run
    // still adds a history state with its label.
    const Ran run(picture, "N20", UserTemplate({}, 4));
    EXPECT_EQ(PixelsOf(run.document.ShownBitmap()), PixelsOf(picture));
    EXPECT_EQ(run.document.History.ListedStateCount(), 2);
    EXPECT_EQ(run.document.History.HistoryLabels[run.document.History.HistoryCurrent], "邻域平滑");
}

TEST(Neighbourhood, EmbossDefaultsMakeAFlatAreaGreyAndLightenTheLeftColumn)
{
    TBitmap picture;
    MakeOneColour(picture, 5, 4, Rgb(30, 140, 200));
    // The defaults subtract the left neighbour and add 128: inside p - p + 128 = 128. In column 0
    // that neighbour is outside, so red 30 + 128 = 158 and green and blue pass 255.
    const Ran run(picture, "N37");
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(run.At(0, y), Rgb(158, 255, 255));
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(run.At(x, y), Rgb(128, 128, 128));
    }
}

TEST(Neighbourhood, EmbossSubtractsTheNeighbourOppositeTheLight)
{
    // Direction 1..8: the neighbour's offset.
    const int offsets[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    TBitmap picture;
    MakeVariedPicture(picture, 5, 5);
    for (int direction = 1; direction <= 8; ++direction) {
        SCOPED_TRACE(direction);
        // The grey level 50 is fixed so that the clamp rarely hides the difference between
        // directions.
        const Ran run(picture, "N37", EmbossArguments(direction, 50));
        const TColor p = run.Before(2, 2);
        // Direction d uses offsets[d - 1]. The centre (2, 2) of the 5 x 5 picture keeps every
        // neighbour inside.
        const TColor n = run.Before(2 + offsets[direction - 1][0], 2 + offsets[direction - 1][1]);
        // Per channel: own value minus the neighbour's plus the grey level, clamped to 0..255.
        EXPECT_EQ(run.At(2, 2), Rgb(std::clamp(RedOf(p) - RedOf(n) + 50, 0, 255),
                                    std::clamp(GreenOf(p) - GreenOf(n) + 50, 0, 255),
                                    std::clamp(BlueOf(p) - BlueOf(n) + 50, 0, 255)));
    }
}

TEST(Neighbourhood, EveryKindAddsOneStateWithItsLabel)
{
    TBitmap picture;
    MakeVariedPicture(picture, 6, 6);
    PictureDocument document;
    document.Fill(picture);
    // The runs apply one after another to the same document, each to the previous result, with
    // default arguments.
    const std::pair<const char*, QString> labelled[] = {
        {"N20", "邻域平滑"}, {"N22", "边界查找"}, {"N25", "拉普拉斯锐化"},
        {"N37", "浮雕效果"}, {"N42", "柔化处理"}, {"N38", "马赛克处理"},
    };
    for (const auto& [handler, label] : labelled) {
        const int before = document.History.ListedStateCount();
        RunOperation(document, handler);
        EXPECT_EQ(document.History.ListedStateCount(), before + 1);
        EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], label);
    }
}

// The fast interior path against the plain rule.

// Noise with runs of the extreme values, so that sums reach their limits.
void MakeNoisyPicture(TBitmap& picture, int width, int height, unsigned seed)
{
    // One draw in eight gives 0 and one gives 255, so window sums reach their extremes.
    std::mt19937 random(seed);
    MakePicture(picture, width, height, [&](int, int) {
        const auto channel = [&] {
            const unsigned roll = random() % 8;
            return roll == 0 ? 0 : roll == 1 ? 255 : static_cast<int>(random() % 256);
        };
        // Two declarations fix the order in which red and green draw from the generator. Blue
        // takes the third call.
        const int r = channel(), g = channel();
        return Rgb(r, g, channel());
    });
}

// Fills all 16 cells even when only 3 x 3 are used. Each cell is zero with chance 1 / zeroInEvery
// and otherwise uniform in low..high.
TemplateCells RandomCells(std::mt19937& random, int low, int high, int zeroInEvery)
{
    TemplateCells cells;
    for (auto& row : cells)
        for (int& w : row)
            w = random() % zeroInEvery == 0 ? 0 : low + static_cast<int>(random() % (high - low + 1));
    return cells;
}

// kind indexes KindHandlers, which gives the handler that runs the same filter.
struct FilterRun {
    int kind;
    OperationArguments arguments;
    std::string name;
};

std::vector<FilterRun> FilterRuns()
{
    std::vector<FilterRun> runs;
    TemplateCells ones;
    for (auto& row : ones)
        row.fill(1);
    TemplateCells single = {};
    // Row 1, column 4 is a cell that a width-3 filter does not reach, so at width 3 this behaves
    // as an all-zero template.
    single[0][3] = 1;
    // With channels at 255, the positive weights give 277 x 255 = 70635, past 65535.
    const TemplateCells large = Cells({{100, -90, 7}, {0, 120, 0}, {-3, 0, 50}});
    for (int width : {3, 4}) {
        const std::string w = std::to_string(width);
        runs.push_back({NeighbourhoodSmoothing, UserTemplate(ones, width), "ones " + w});
        runs.push_back({NeighbourhoodSmoothing, UserTemplate({}, width), "zeros " + w});
        runs.push_back({NeighbourhoodSmoothing, UserTemplate(single, width), "single cell " + w});
        runs.push_back({NeighbourhoodSmoothing, UserTemplate(large, width), "beyond 16 bits " + w});
        runs.push_back({LaplacianSharpening, UserTemplate(large, width), "sum beyond 16 bits " + w});
        // Seeding by the width makes the random templates reproducible.
        std::mt19937 random(width);
        for (int n = 0; n < 6; ++n) {
            runs.push_back({NeighbourhoodSmoothing, UserTemplate(RandomCells(random, -10, 10, 3), width),
                            "user " + w + " #" + std::to_string(n)});
            runs.push_back({LaplacianSharpening, UserTemplate(RandomCells(random, -10, 10, 4), width),
                            "sum " + w + " #" + std::to_string(n)});
        }
    }
    runs.push_back({EdgeFinding, {}, "edge"});
    runs.push_back({LaplacianSharpening, UserTemplate(LaplacianTemplate(1), 3), "laplacian 1"});
    runs.push_back({LaplacianSharpening, UserTemplate(LaplacianTemplate(2), 3), "laplacian 2"});
    for (int direction = 1; direction <= 8; ++direction)
        for (int grey : {0, 128, 255})
            runs.push_back({Emboss, EmbossArguments(direction, grey),
                            "emboss " + std::to_string(direction) + " " + std::to_string(grey)});
    runs.push_back({Softening, {}, "softening"});
    return runs;
}

TEST(NeighbourhoodInterior, EqualsThePlainRuleOnSmallAndLargePictures)
{
    // Several sizes are smaller than the 4 x 4 window, and one is over a thousand columns wide.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {3, 1}, {1, 5}, {3, 3}, {4, 4}, {5, 3},
                                         {4, 7}, {37, 23}, {1100, 9}};
    // This selection reaches past every small picture, so the run must clip it.
    const std::optional<TSelection> selections[] = {std::nullopt, TSelection{1, 2, 30, 6}};
    for (const FilterRun& run : FilterRuns()) {
        SCOPED_TRACE(run.name);
        // The filter is built from the same arguments the run is given, and TemplateValue then
        // states each pixel's expected result.
        const TemplateFilter filter = NeighbourhoodFilter(run.kind, run.arguments);
        for (const auto& [width, height] : sizes)
            for (const std::optional<TSelection>& selection : selections) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << (selection ? " selected" : ""));
                TBitmap picture;
                // The seed depends on the size, so each size gets its own noise.
                MakeNoisyPicture(picture, width, height, width * 131 + height);
                const Ran ran(picture, KindHandlers[run.kind], run.arguments, selection);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        const bool inside = !selection || (x >= selection->SelLeft && x <= selection->SelRight &&
                                                           y >= selection->SelTop && y <= selection->SelBottom);
                        // Pixels outside the selection must equal the original.
                        ASSERT_EQ(ran.At(x, y), inside ? TemplateValue(picture, filter, x, y) : ran.Before(x, y))
                            << x << "," << y;
                    }
            }
    }
}

TEST(NeighbourhoodInterior, SmallDivisorsAreExactForEverySixteenBitSum)
{
    for (int n = 2; n <= 16; ++n) {
        // For every divisor 2..16 and every 16-bit sum, the result must be the truncated quotient
        // capped at 255: with n = 2, t = 600 gives 255.
        const SmallDivisor divisor(n);
        for (int t = 0; t < 65536; ++t)
            ASSERT_EQ(divisor.Divide(static_cast<std::uint16_t>(t)), std::min(t / n, 255)) << t << " / " << n;
    }
}

// The mosaic.

TEST(Mosaic, FiveByFiveBlocksOnAnEightByEightPicture)
{
    // Anchors (1, 1), (6, 1), (1, 6), (6, 6): the blocks cover the whole
    // picture, and the windows of the right and lower blocks lose the cells
    // past the picture but still divide by 16.
    const TColor g = Rgb(160, 32, 255);
    TBitmap picture;
    MakeOneColour(picture, 8, 8, g);
    const Ran run(picture, "N38", MosaicArguments(5));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Blocks starting at row or column 5 have one line of their window past the edge. For
            // red 160, 3 x 3 / 16 gives 90 in the bottom-right block.
            const int rows = y <= 4 ? 4 : 3;
            const int columns = x <= 4 ? 4 : 3;
            ASSERT_EQ(run.At(x, y), Scaled(g, rows * columns, 16)) << x << "," << y;
        }
}

// The sixteenth of the channel sums over the 4 x 4 window from (x, y).
TColor WindowAverage(const TBitmap& picture, int x, int y)
{
    // Sums the 4 x 4 cells from (x, y) that lie inside the picture and divides by 16 whatever the
    // count.
    int sums[3] = {};
    for (int v = y; v < y + 4 && v < picture.Height(); ++v)
        for (int u = x; u < x + 4 && u < picture.Width(); ++u) {
            const TColor p = picture.ScanLine(v)[u];
            sums[0] += RedOf(p);
            sums[1] += GreenOf(p);
            sums[2] += BlueOf(p);
        }
    return Rgb(sums[0] / 16, sums[1] / 16, sums[2] / 16);
}

TEST(Mosaic, BlocksStartAtTheSelectionAndAreWrittenWhole)
{
    struct Case {
        int width, height, size;
        std::optional<TSelection> selection;
        std::vector<int> blockColumns, blockRows;   // left and top edges of the blocks
    };
    const Case cases[] = {
        // Whole 10 x 10, size 3: blocks at 0-2, 3-5, 6-8; column and row 9 stay.
        {10, 10, 3, std::nullopt, {0, 3, 6}, {0, 3, 6}},
        // Size 4 in a selection: the last block reaches one past its right edge.
        {12, 12, 4, TSelection{2, 3, 8, 8}, {2, 6}, {3}},
        {12, 12, 4, TSelection{2, 3, 8, 9}, {2, 6}, {3, 7}},
        // Size 5: the last block of a row is clipped at the picture's edge.
        {9, 7, 5, std::nullopt, {0, 5}, {0}},
        {9, 7, 5, TSelection{1, 0, 8, 6}, {1, 6}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " size " << c.size);
        TBitmap picture;
        MakeNoisyPicture(picture, c.width, c.height, 7);
        const Ran run(picture, "N38", MosaicArguments(c.size), c.selection);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // A pixel keeps its original colour unless one of the listed blocks covers it, and
                // blocks never overlap.
                TColor expected = run.Before(x, y);
                for (int top : c.blockRows)
                    for (int left : c.blockColumns)
                        if (x >= left && x < left + c.size && y >= top && y < top + c.size)
                            expected = WindowAverage(picture, left, top);
                ASSERT_EQ(run.At(x, y), expected) << x << "," << y;
            }
    }
}

// Pictures wide enough for the vectorised row loops, against the window rule
// pixel by pixel: anchors every M pixels from one in past the selection's
// top-left corner, strictly inside its right and bottom edges.
TEST(Mosaic, WidePicturesEqualTheWindowRule)
{
    const int width = 301, height = 47;
    TBitmap picture;
    MakeNoisyPicture(picture, width, height, 11);
    // An anchor sits at first + 1 + k x size and must be below last, so the count is ceil(span /
    // size): first 0, last 300, size 3 gives 299 / 3 rounded up, 100 blocks.
    const auto blocks = [](int first, int last, int size) {
        const int span = last - (first + 1);
        return span > 0 ? (span + size - 1) / size : 0;
    };
    for (const int size : {3, 4, 5})
        for (const TSelection s : {TSelection{0, 0, width - 1, height - 1}, TSelection{7, 5, 290, 40},
                                   TSelection{20, 3, width + 9, height + 2}}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " from " << s.SelLeft << "," << s.SelTop);
            const Ran run(picture, "N38", MosaicArguments(size), s);
            // The anchors lie inside the selection as clamped to the picture.
            const int right = s.SelLeft + blocks(s.SelLeft, std::min(s.SelRight, width - 1), size) * size;
            const int bottom = s.SelTop + blocks(s.SelTop, std::min(s.SelBottom, height - 1), size) * size;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const bool inBlock = x >= s.SelLeft && x < right && y >= s.SelTop && y < bottom;
                    // Stepping back by the offset from the selection's corner finds the top-left
                    // of the pixel's block.
                    const TColor expected =
                        inBlock ? WindowAverage(picture, x - (x - s.SelLeft) % size, y - (y - s.SelTop) % size)
                                : run.Before(x, y);
                    ASSERT_EQ(run.At(x, y), expected) << x << "," << y;
                }
        }
}

TEST(Mosaic, ASelectionTooNarrowForABlockStillAddsAState)
{
    TBitmap picture;
    MakeVariedPicture(picture, 8, 8);
    // A two-column strip, a two-row strip and an inverted selection each give zero blocks for size
    // 3.
    for (const TSelection selection : {TSelection{2, 0, 3, 7}, TSelection{0, 4, 7, 5}, TSelection{5, 5, 2, 2}}) {
        const Ran run(picture, "N38", MosaicArguments(3), selection);
        EXPECT_EQ(PixelsOf(run.document.ShownBitmap()), PixelsOf(picture));
        EXPECT_EQ(run.document.History.ListedStateCount(), 2);
        EXPECT_EQ(run.document.History.HistoryLabels[run.document.History.HistoryCurrent], "马赛克处理");
    }
}

// Counts each progress step the run reports.
struct CountingListener : OperationListener {
    int steps = 0;
    void ProgressStep() override { ++steps; }
};

TEST(Mosaic, ProgressTicksOncePerBlockWithTheStepShrunkByTheBlockArea)
{
    struct Case {
        int side, size;
        int steps;   // one at the start, one for the copy, then the blocks'
    };
    const Case cases[] = {
        // Area 81, step 1 / 9 raised to 1: 9 blocks advance the bar 8 times.
        {10, 3, 10},
        // Area 9801, step 196 / 9 = 21: 33 x 33 blocks advance it 51 times.
        {100, 3, 53},
    };
    for (const Case& c : cases) {
        TBitmap picture;
        MakeVariedPicture(picture, c.side, c.side);
        CountingListener listener;
        const Ran run(picture, "N38", MosaicArguments(c.size), std::nullopt, &listener);
        EXPECT_EQ(listener.steps, c.steps) << c.side;
    }
}

// The dialogs' checks.

// The width, then width x width values row by row.
QStringList SmoothingFields(int width, const QString& fill = "1")
{
    // Gives one field for the width followed by width x width copies of fill, the layout the
    // smoothing check reads.
    QStringList fields{QString::number(width)};
    for (int n = 0; n < width * width; ++n)
        fields << fill;
    return fields;
}

TEST(NeighbourhoodChecks, TheSmoothingTemplateNamesTheFirstBadCellInItsOrder)
{
    // The 3 x 3 core comes first in row order, then the fourth column from the top, then the
    // fourth row.
    const std::pair<int, int> order[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2},
                                         {3, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    // The cell and every cell after it in the order are out of range.
    for (std::size_t n = 0; n < 16; ++n) {
        QStringList fields = SmoothingFields(4);
        for (std::size_t m = n; m < 16; ++m)
            fields[1 + (order[m].first - 1) * 4 + order[m].second - 1] = m % 2 ? "11" : "-11";
        OperationArguments arguments;
        EXPECT_EQ(CheckSmoothingTemplate(fields, arguments),
                  QString("模板值(%1,%2)设置错误，太大或者太小").arg(order[n].first).arg(order[n].second));
    }
}

TEST(NeighbourhoodChecks, TheSmoothingTemplateTakesTheCellsOfItsWidth)
{
    OperationArguments arguments;
    QStringList fields = SmoothingFields(3);
    // The values sit at the limits -10 and 10, and " 5" shows that a leading space is accepted.
    const QString shown[9] = {"-10", "10", "-9", "0", " 5", "1", "2", "3", "4"};
    for (int n = 0; n < 9; ++n)
        fields[1 + n] = shown[n];
    EXPECT_EQ(CheckSmoothingTemplate(fields, arguments), "");
    EXPECT_EQ(arguments.TemplateWidth, 3);
    EXPECT_EQ(arguments.FilterTemplate, Cells({{-10, 10, -9}, {0, 5, 1}, {2, 3, 4}}));

    fields = SmoothingFields(4, "7");
    EXPECT_EQ(CheckSmoothingTemplate(fields, arguments), "");
    EXPECT_EQ(arguments.TemplateWidth, 4);
    EXPECT_EQ(arguments.FilterTemplate, Cells({{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}}));

    fields = SmoothingFields(3);
    // Index 5 is the fifth value, cell (2, 2) of a 3-wide template, and text there makes the check
    // throw.
    fields[5] = "x";
    EXPECT_THROW(CheckSmoothingTemplate(fields, arguments), ConvertError);
    // Too few values: the missing one is not a number.
    EXPECT_THROW(CheckSmoothingTemplate(SmoothingFields(3).mid(0, 9), arguments), ConvertError);
    // A width the dialog cannot give, typed on the command line.
    EXPECT_EQ(CheckSmoothingTemplate(SmoothingFields(5), arguments), "模板宽度必须是3或4");
}

TEST(NeighbourhoodChecks, SharpeningTakesTheChosenLaplacianAndEmbossAGreyLevelUpTo255)
{
    OperationArguments arguments;
    // The width starts at 4, and taking a sharpening choice must set it back to 3.
    arguments.TemplateWidth = 4;
    // Choice 2 gives the template with all eight neighbours at -1 and 9 in the centre. Choice 1
    // gives the four-neighbour one with 5 in the centre.
    EXPECT_EQ(CheckSharpeningTemplate({"2"}, arguments), "");
    EXPECT_EQ(arguments.FilterTemplate, Cells({{-1, -1, -1}, {-1, 9, -1}, {-1, -1, -1}}));
    EXPECT_EQ(arguments.TemplateWidth, 3);
    EXPECT_EQ(CheckSharpeningTemplate({"1"}, arguments), "");
    EXPECT_EQ(arguments.FilterTemplate, Cells({{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}}));

    // The bounds 0 and 255 are accepted, and one step past either bound is rejected.
    const std::pair<QString, bool> greys[] = {{"0", true}, {"255", true}, {"-1", false}, {"256", false}};
    for (const auto& [grey, accepted] : greys) {
        OperationArguments emboss;
        EXPECT_EQ(CheckEmboss({"6", grey}, emboss), accepted ? "" : "输入的灰度值错误!");
        if (accepted) {
            EXPECT_EQ(emboss.EmbossDirection, 6);
            EXPECT_EQ(emboss.EmbossGreyLevel, grey.toInt());
        }
    }
    OperationArguments emboss;
    // A grey level with trailing letters throws rather than returning a message.
    EXPECT_THROW(CheckEmboss({"1", "12a"}, emboss), ConvertError);

    // Values the dialogs' buttons cannot give, typed on the command line.
    EXPECT_EQ(CheckSharpeningTemplate({"3"}, arguments), "锐化模板必须是1或2");
    EXPECT_EQ(CheckEmboss({"9", "128"}, emboss), "光照方向必须在1到8之间");
    EXPECT_EQ(CheckEmboss({"0", "128"}, emboss), "光照方向必须在1到8之间");
}

TEST(NeighbourhoodChecks, TheMosaicSizeIsThreeFourOrFive)
{
    // Sizes 2 and 6 lie one past each bound. A rejected size leaves MosaicSize at the 3 that a
    // fresh OperationArguments holds.
    for (int size = 2; size <= 6; ++size) {
        OperationArguments arguments;
        const bool accepted = size >= 3 && size <= 5;
        EXPECT_EQ(CheckMosaicSize({QString::number(size)}, arguments), accepted ? "" : "马赛克颗粒必须是3、4或5");
        EXPECT_EQ(arguments.MosaicSize, accepted ? size : 3);
    }
}

}  // namespace
