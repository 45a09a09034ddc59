// Diffusion through the runner: the first diffusion after start-up worked out
// by hand, the offset ranges of the degrees, the edge rule, and the runner's
// result against the per-pixel loop written out plainly.
#include "ops/diffusion.h"
#include "ops/random_number.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <random>
#include <set>

namespace {

// Only the diffusion degree is set; every other argument keeps the value a default-constructed
// OperationArguments gives it.
OperationArguments Degree(int degree)
{
    OperationArguments arguments;
    arguments.DiffusionDegree = degree;
    return arguments;
}

// A picture whose colour names its pixel: 0x00YYYXXX with 12 bits each.
void MakeNamedPicture(TBitmap& picture, int width, int height)
{
    // The colour packs y above bit 12 and x below it, so pixel (3, 2) is 0x002003. XOf and YOf
    // unpack this, so a result pixel tells which source pixel it came from, as long as both
    // coordinates stay below 4096.
    MakePicture(picture, width, height, [](int x, int y) { return TColor(y << 12 | x); });
}
int XOf(TColor name) { return int(name & 0xFFF); }
int YOf(TColor name) { return int(name >> 12); }

// All draws come from one generator that keeps its position between runs, so each test begins from
// the same start-up sequence.
class Diffusion : public ::testing::Test {
protected:
    // Every test starts as the first diffusion after start-up.
    void SetUp() override { RestartRandomNumber(); }

    // A fresh document filled with the picture runs N40 with the optional selection passed
    // unchanged, and the shown pixels come back row by row.
    std::vector<TColor> Run(const TBitmap& picture, int degree, std::optional<TSelection> selection = std::nullopt)
    {
        PictureDocument document;
        document.Fill(picture);
        RunOperation(document, "N40", Degree(degree), selection);
        return PixelsOf(document.ShownBitmap());
    }
};

// The loop as stated: rows bottom-up, right to left, two draws per pixel in
// the region, a source outside the picture keeps the pixel's colour.
std::vector<TColor> PlainDiffusion(const TBitmap& source, int degree, const TSelection& region)
{
    // Reads go to the source canvas, never to result, so a pixel already moved is not picked up
    // again by a later pixel.
    std::vector<TColor> result = PixelsOf(source);
    const TCanvas& canvas = *source.Canvas();
    // The visiting order decides which pair of draws each pixel gets. The runner has to visit
    // pixels in this same order, bottom row first and right to left, to give equal output.
    for (int y = source.Height() - 1; y >= 0; --y)
        for (int x = source.Width() - 1; x >= 0; --x) {
            // A skipped pixel makes no draws, so unselected pixels use up no random numbers.
            if (y < region.SelTop || y > region.SelBottom || x < region.SelLeft || x > region.SelRight)
                continue;
            // With degree 4, draws modulo 4 give 0 to 3 and subtracting 2 gives offsets -2 to 1.
            // With degree 5 the offsets run from -2 to 2.
            const int dx = RandomNumber() % degree - degree / 2;
            const int dy = RandomNumber() % degree - degree / 2;
            const TColor moved = canvas.Pixel(x + dx, y + dy);
            // A canvas read outside the picture returns OutsideColor, and the pixel then keeps its
            // own colour.
            if (moved != OutsideColor)
                result[std::size_t(y) * source.Width() + x] = moved;
        }
    return result;
}

TEST_F(Diffusion, TheFirstDiffusionAfterStartUpOnThreeByThree)
{
    // Degree 5; the draws give, in visiting order, the offsets (-2, 0),
    // (-2, -1), (0, -2), (-2, 1), (-1, 2), (1, -1), (2, 0), (-2, 0), (-1, 1).
    TBitmap picture;
    MakeNamedPicture(picture, 3, 3);
    const auto at = [](int x, int y) { return TColor(y << 12 | x); };
    // The rows are listed top to bottom, but filling starts at (2, 2). For example, (0, 2) with
    // offset (0, -2) takes at(0, 0), and (2, 1) with (-2, 1) takes at(0, 2).
    const std::vector<TColor> expected = {
        at(0, 0), at(1, 0), at(2, 0),   // (2, 0) to (4, 0), (1, 0) to (-1, 0), (0, 0) to (-1, 1): all outside
        at(1, 0), at(1, 1), at(0, 2),   // (1, 1) to (0, 3) outside
        at(0, 0), at(1, 2), at(0, 2),   // the first pixel takes the one two places to its left
    };
    EXPECT_EQ(Run(picture, 5), expected);
}

TEST_F(Diffusion, TheDegreeSetsTheRangeOfOffsets)
{
    const struct {
        int degree, lowest, highest;
    } cases[] = {{3, -1, 1}, {4, -2, 1}, {5, -2, 2}, {6, -3, 2}, {20, -10, 9}};
    TBitmap picture;
    MakeNamedPicture(picture, 120, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degree);
        const std::vector<TColor> result = Run(picture, c.degree);
        std::set<int> xs, ys;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const TColor source = result[std::size_t(y) * picture.Width() + x];
                // A pixel that kept its colour names itself and counts as offset 0, which every
                // range contains.
                xs.insert(XOf(source) - x);
                ys.insert(YOf(source) - y);
            }
        EXPECT_EQ(*xs.begin(), c.lowest);
        EXPECT_EQ(*xs.rbegin(), c.highest);
        // 12,000 pixels are enough for every one of the d possible horizontal offsets to appear.
        EXPECT_EQ(int(xs.size()), c.degree);   // every offset occurs
        EXPECT_EQ(*ys.begin(), c.lowest);
        EXPECT_EQ(*ys.rbegin(), c.highest);
    }
}

TEST_F(Diffusion, APixelWhoseSourceLeavesThePictureKeepsItsColour)
{
    // A one-pixel-wide picture: every horizontal offset but 0 leaves it.
    TBitmap picture;
    MakeNamedPicture(picture, 1, 400);
    const std::vector<TColor> result = Run(picture, 5);
    int kept = 0;
    for (int y = 0; y < 400; ++y) {
        const TColor source = result[y];
        EXPECT_EQ(XOf(source), 0);
        EXPECT_LE(std::abs(YOf(source) - y), 2);
        // The count rises by one for each pixel left unchanged, mostly those whose horizontal draw
        // was not 0 and so fell outside the picture.
        kept += source == picture.ScanLine(y)[0];
    }
    // Roughly 320 of the 400 pixels are kept, and the 40 gives slack for chance.
    EXPECT_GT(kept, 400 * 4 / 5 - 40);   // dx = 0 in one draw of five
}

TEST_F(Diffusion, AOneColourPictureIsUnchanged)
{
    TBitmap picture;
    // Whether a pixel moves or keeps its colour, it ends with the same colour.
    MakePicture(picture, 31, 17, [](int, int) { return PackColor(12, 200, 99); });
    for (int degree : {3, 9, 20})
        EXPECT_EQ(Run(picture, degree), PixelsOf(picture));
}

TEST_F(Diffusion, TheGeneratorContinuesSoTheNextDiffusionDiffersAndARestartRepeatsIt)
{
    TBitmap picture;
    MakeVariedPicture(picture, 40, 30);
    const std::vector<TColor> first = Run(picture, 5);
    // The second run carries on from the draws the first run left, so it scatters pixels
    // differently.
    EXPECT_NE(Run(picture, 5), first);
    RestartRandomNumber();
    EXPECT_EQ(Run(picture, 5), first);
}

TEST_F(Diffusion, OnlySelectedPixelsChangeAndDrawButSourcesMayLieOutside)
{
    TBitmap picture;
    MakeNamedPicture(picture, 30, 20);
    // Degree 9 reaches up to 4 pixels away, so sources on the selection's edge can lie outside it.
    const TSelection selection{10, 5, 19, 9};   // 10 x 5 pixels
    const std::vector<TColor> result = Run(picture, 9, selection);
    bool fromOutside = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const TColor source = result[std::size_t(y) * 30 + x];
            const bool inside = x >= 10 && x <= 19 && y >= 5 && y <= 9;
            if (!inside) {
                EXPECT_EQ(source, picture.ScanLine(y)[x]);
                continue;
            }
            EXPECT_LE(std::abs(XOf(source) - x), 4);
            EXPECT_LE(std::abs(YOf(source) - y), 4);
            fromOutside |= XOf(source) < 10 || XOf(source) > 19 || YOf(source) < 5 || YOf(source) > 9;
        }
    EXPECT_TRUE(fromOutside);
    // Exactly two draws per selected pixel.
    RestartRandomNumber();
    // 10 by 5 selected pixels at two draws each use 100 numbers. After the run the generator must
    // stand where 100 draws leave it.
    for (int i = 0; i < 2 * 50; ++i)
        RandomNumber();
    const int next = RandomNumber();
    RestartRandomNumber();
    Run(picture, 9, selection);
    EXPECT_EQ(RandomNumber(), next);
}

TEST_F(Diffusion, TheRunnerGivesThePlainLoopOnSmallAndLargePictures)
{
    const struct {
        int width, height, degree;
        std::optional<TSelection> selection;
    } cases[] = {
        {1, 1, 5, {}}, {2, 3, 3, {}}, {5, 4, 4, {}}, {7, 3, 20, {}}, {3, 7, 6, TSelection{1, 1, 1, 5}},
        {201, 153, 5, {}}, {201, 153, 4, TSelection{-3, 20, 80, 400}}, {201, 153, 20, TSelection{150, 0, 200, 152}},
        {97, 61, 7, TSelection{5, 5, 4, 60}},   // inverted: nothing changes, nothing drawn
    };
    std::mt19937 random(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " degree " << c.degree);
        TBitmap picture;
        MakePicture(picture, c.width, c.height, [&](int, int) { return TColor(random()); });
        // The plain loop compares coordinates as given, so the region is clamped to the picture
        // first. For example, {-3, 20, 80, 400} on 201 by 153 becomes {0, 20, 80, 152}, while the
        // runner still gets the unclamped selection.
        TSelection region = c.selection.value_or(TSelection{0, 0, c.width - 1, c.height - 1});
        region.SelLeft = std::max(region.SelLeft, 0);
        region.SelTop = std::max(region.SelTop, 0);
        region.SelRight = std::min(region.SelRight, c.width - 1);
        region.SelBottom = std::min(region.SelBottom, c.height - 1);
        RestartRandomNumber();
        const std::vector<TColor> expected = PlainDiffusion(picture, c.degree, region);
        // The next draw after each loop shows whether both loops used the same number of draws.
        const int nextExpected = RandomNumber();
        RestartRandomNumber();
        EXPECT_EQ(Run(picture, c.degree, c.selection), expected);
        EXPECT_EQ(RandomNumber(), nextExpected);
    }
    // Every degree the dialog accepts.
    TBitmap picture;
    MakePicture(picture, 181, 91, [&](int, int) { return TColor(random()); });
    // Degrees 3 to 20 are the range the test comment marks as accepted by the dialog.
    for (int degree = 3; degree <= 20; ++degree) {
        SCOPED_TRACE(degree);
        RestartRandomNumber();
        const std::vector<TColor> expected = PlainDiffusion(picture, degree, TSelection{0, 0, 180, 90});
        RestartRandomNumber();
        EXPECT_EQ(Run(picture, degree), expected);
    }
}

TEST_F(Diffusion, EachRunAddsOneStateWithItsLabel)
{
    TBitmap picture;
    MakeVariedPicture(picture, 3, 2);
    PictureDocument document;
    document.Fill(picture);
    RunOperation(document, "N40");
    // Filling gives the first state and the run adds the second. The label is read at the current
    // slot.
    EXPECT_EQ(document.History.ListedStateCount(), 2);
    EXPECT_EQ(document.History.HistoryLabels[document.History.HistoryCurrent], "扩散效果");
}

}  // namespace
