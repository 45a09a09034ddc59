// Drawing on a canvas: which pixels lines, rectangles and ellipses touch, how
// pen and brush share them, pmNot, dotted pens and clipping to the raster.
#include "raster/canvas.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Three distinct colours; Symbol tells them apart by exact equality, so any other value a drawing
// leaves, such as an inverted pixel, shows as '?'.
constexpr TColor kPaper = 0xFFFFFF;
constexpr TColor kInk = 0x2040C0;
constexpr TColor kPaint = 0x30A050;

// Sets the size and then fills every pixel with one colour. The pixel count is taken in
// std::size_t, and the fill treats the bits as width * height contiguous pixels with no gap
// between rows.
void Blank(TBitmap& bitmap, int width, int height, TColor color = kPaper)
{
    bitmap.SetSize(width, height);
    TColor* p = bitmap.MutableBits();
    std::fill(p, p + static_cast<std::size_t>(width) * height, color);
}

// Every pixel a different colour, so a missed or doubled inversion shows.
void Pattern(TBitmap& bitmap, int width, int height)
{
    // Each index is multiplied and offset in std::size_t, then cast and masked with ColorMask so
    // that every value is a valid colour.
    bitmap.SetSize(width, height);
    TColor* p = bitmap.MutableBits();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        p[i] = static_cast<TColor>(i * 2654435761u + 12345u) & ColorMask;
}

char Symbol(TColor c)
{
    // The case labels must be constant expressions, which is why the three colours are constexpr.
    switch (c) {
    case kPaper: return '.';
    case kInk: return '#';
    case kPaint: return 'o';
    default: return '?';
    }
}

// The raster as text: '.' paper, '#' ink, 'o' paint, '?' anything else.
std::string Picture(const TBitmap& bitmap)
{
    // Rows are joined by '\n' with no trailing newline, matching Rows, so the two strings are
    // equal only when every pixel matches, and a failure prints both as pictures.
    std::string text;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y > 0)
            text += '\n';
        for (int x = 0; x < bitmap.Width(); ++x)
            text += Symbol(bitmap.ScanLine(y)[x]);
    }
    return text;
}

// Builds the expected text the same way Picture does. An empty vector gives an empty string.
std::string Rows(const std::vector<std::string>& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i > 0 ? "\n" : "") + rows[i];
    return text;
}

// Sets only the pen and the brush colour. The brush style is left as it is, so the tests that want
// a hollow shape set bsClear themselves.
void UsePen(TCanvas& canvas, int width, TPenStyle style = TPenStyle::psSolid,
            TPenMode mode = TPenMode::pmCopy)
{
    canvas.Pen.Color = kInk;
    canvas.Pen.Width = width;
    canvas.Pen.Style = style;
    canvas.Pen.Mode = mode;
    canvas.Brush.Color = kPaint;
}

// ---------------------------------------------------------------- lines

struct LineCase {
    const char* Name;
    // Start and end of the line and the pen width. The end becomes the pen position, but its pixel
    // is not drawn.
    int X0, Y0, X1, Y1, Width;
    std::vector<std::string> Expected;   // 7 x 5 raster
};

TEST(CanvasLine, TouchesTheExpectedPixels)
{
    // Worked case "two to one": from (0,0) to (4,2) the pixels are (0,0), (1,0), (2,1) and (3,1).
    // At x = 1 the exact y is 0.5, and it rounds to the start's row 0. Reversed, at x = 3 it
    // rounds to row 2. The end pixel is always left out, so "right" fills x 1..4 and "left" fills
    // x 5..2.
    const std::vector<LineCase> cases = {
        {"right", 1, 2, 5, 2, 1, {".......", ".......", ".####..", ".......", "......."}},
        {"left", 5, 2, 1, 2, 1, {".......", ".......", "..####.", ".......", "......."}},
        {"down", 3, 0, 3, 4, 1, {"...#...", "...#...", "...#...", "...#...", "......."}},
        {"up", 3, 4, 3, 0, 1, {".......", "...#...", "...#...", "...#...", "...#..."}},
        {"diagonal", 0, 0, 4, 4, 1, {"#......", ".#.....", "..#....", "...#...", "......."}},
        {"diagonal up-left", 5, 4, 1, 0, 1, {".......", "..#....", "...#...", "....#..", ".....#."}},
        // Half-way minor offsets round towards the start.
        {"two to one", 0, 0, 4, 2, 1, {"##.....", "..##...", ".......", ".......", "......."}},
        {"two to one reversed", 4, 2, 0, 0, 1, {".......", ".##....", "...##..", ".......", "......."}},
        {"three to one", 0, 1, 6, 3, 1, {".......", "##.....", "..###..", ".....#.", "......."}},
        {"steep", 1, 0, 2, 4, 1, {".#.....", ".#.....", ".#.....", "..#....", "......."}},
        // Even widths reach one pixel further right and down.
        {"width 2", 1, 1, 4, 1, 2, {".......", ".####..", ".####..", ".......", "......."}},
        {"width 3", 2, 2, 4, 2, 3, {".......", ".####..", ".####..", ".####..", "......."}},
        {"width 3 diagonal", 1, 1, 3, 3, 3, {"###....", "####...", "####...", ".###...", "......."}},
        // A single point with a round nib of width 4.
        {"width 4 dot", 3, 2, 4, 2, 4, {".......", "...##..", "..####.", "..####.", "...##.."}},
    };
    // Each case gets a fresh raster, so no case sees another's ink, and SCOPED_TRACE names the
    // failing case.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 7, 5);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, c.Width);
        canvas.MoveTo(c.X0, c.Y0);
        canvas.LineTo(c.X1, c.Y1);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
        // LineTo moves the pen to the end point even though that pixel stays unpainted.
        EXPECT_EQ(canvas.PenX(), c.X1);
        EXPECT_EQ(canvas.PenY(), c.Y1);
    }
}

// A line from a point to itself draws nothing at any width. Compare "width 4 dot", where a
// one-pixel line still stamps a whole nib.
TEST(CanvasLine, ZeroLengthDrawsNothing)
{
    for (int width : {1, 2, 5}) {
        TBitmap bitmap;
        Blank(bitmap, 5, 5);
        UsePen(*bitmap.Canvas(), width);
        bitmap.Canvas()->MoveTo(2, 2);
        bitmap.Canvas()->LineTo(2, 2);
        EXPECT_EQ(Picture(bitmap), Rows({".....", ".....", ".....", ".....", "....."})) << "width " << width;
    }
}

// Because each LineTo leaves its end pixel out and the next segment starts there, every corner is
// drawn exactly once. Here (3,0) is drawn by the second segment, (3,3) by the third, and the final
// end (1,3) by none.
TEST(CanvasLine, PolylineLeavesEachEndToTheNextSegment)
{
    TBitmap bitmap;
    Blank(bitmap, 5, 5);
    TCanvas& canvas = *bitmap.Canvas();
    UsePen(canvas, 1);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 3);
    canvas.LineTo(1, 3);
    EXPECT_EQ(Picture(bitmap), Rows({"####.", "...#.", "...#.", "..##.", "....."}));
}

// The dot pattern starts at the line's start: rightwards from x = 0 it inks 0, 2, 4, 6 and 8, and
// leftwards from x = 10 it inks 10, 8, 6, 4 and 2. With width 2 the period is four pixels, two on
// and two off, so x 0-1, 4-5 and 8-9 are inked and x 10 is off.
TEST(CanvasLine, DottedPenDrawsEveryOtherNibWidth)
{
    struct Case {
        const char* Name;
        int X0, Y0, X1, Y1, Width;
        std::vector<std::string> Expected;   // 11 x 3 raster
    } cases[] = {
        {"width 1", 0, 1, 10, 1, 1, {"...........", "#.#.#.#.#..", "..........."}},
        {"width 1 leftwards", 10, 1, 0, 1, 1, {"...........", "..#.#.#.#.#", "..........."}},
        {"width 1 diagonal", 0, 0, 3, 3, 1, {"#..........", "...........", "..#........"}},
        {"width 2", 0, 0, 11, 0, 2, {"##..##..##.", "##..##..##.", "..........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 11, 3);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, c.Width, TPenStyle::psDot);
        canvas.MoveTo(c.X0, c.Y0);
        canvas.LineTo(c.X1, c.Y1);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// ------------------------------------------------------------ pmNot

struct Drawing {
    const char* Name;
    int Width;
    TPenStyle Style;
    // The same call is run on the reference raster and, once or twice, on the patterned one, so
    // all of them draw identical shapes.
    std::function<void(TCanvas&)> Draw;
};

// Lines at varied slopes and directions, rectangles with swapped corners or narrower than the pen,
// one-pixel shapes and dotted outlines, used by both pmNot tests.
std::vector<Drawing> VariedDrawings()
{
    // Each helper returns a lambda that captures the coordinates by value, so the lambda stays
    // valid after the helper returns.
    const auto line = [](int x0, int y0, int x1, int y1) {
        return [=](TCanvas& c) { c.MoveTo(x0, y0); c.LineTo(x1, y1); };
    };
    const auto rect = [](int l, int t, int r, int b) { return [=](TCanvas& c) { c.Rectangle(l, t, r, b); }; };
    const auto ellipse = [](int l, int t, int r, int b) { return [=](TCanvas& c) { c.Ellipse(l, t, r, b); }; };
    const auto dot = TPenStyle::psDot, solid = TPenStyle::psSolid;
    return {
        {"line", 1, solid, line(1, 1, 20, 9)},
        {"wide line", 2, solid, line(3, 15, 18, 2)},
        {"wide steep line", 3, solid, line(10, 0, 12, 17)},
        {"wide diagonal line", 5, solid, line(2, 2, 16, 16)},
        {"widest line", 10, solid, line(1, 12, 20, 6)},
        {"dotted line", 1, dot, line(0, 3, 21, 14)},
        {"wide dotted line", 4, dot, line(20, 1, 2, 17)},
        {"rectangle", 1, solid, rect(2, 3, 15, 12)},
        {"wide rectangle", 3, solid, rect(18, 16, 1, 2)},
        {"rectangle narrower than pen", 5, solid, rect(4, 4, 7, 15)},
        {"one-pixel rectangle", 1, solid, rect(5, 5, 6, 6)},
        {"dotted rectangle", 1, dot, rect(1, 1, 18, 14)},
        {"wide dotted rectangle", 3, dot, rect(2, 1, 19, 17)},
        {"ellipse", 1, solid, ellipse(1, 2, 19, 14)},
        {"wide ellipse", 3, solid, ellipse(0, 0, 17, 17)},
        {"wide even ellipse", 4, solid, ellipse(2, 1, 20, 15)},
        {"ellipse narrower than pen", 6, solid, ellipse(3, 3, 8, 16)},
        {"tiny ellipse", 1, solid, ellipse(4, 4, 6, 6)},
        {"dotted ellipse", 1, dot, ellipse(1, 1, 20, 16)},
        {"wide dotted ellipse", 3, dot, ellipse(0, 2, 21, 18)},
    };
}

// pmNot inverts exactly the pixels pmCopy paints, each once, and a second
// identical call brings the raster back.
TEST(CanvasPenNot, InvertsEachCoveredPixelOnceAndRestoresOnSecondCall)
{
    // First the shape is drawn with pmCopy on paper, so every pixel equal to kInk marks the pen's
    // coverage. The brush is clear in both drawings, so only pen pixels can differ from the
    // starting raster.
    for (const Drawing& d : VariedDrawings()) {
        SCOPED_TRACE(d.Name);
        TBitmap painted;
        Blank(painted, 22, 18);
        UsePen(*painted.Canvas(), d.Width, d.Style);
        painted.Canvas()->Brush.Style = TBrushStyle::bsClear;
        d.Draw(*painted.Canvas());

        TBitmap bitmap;
        Pattern(bitmap, 22, 18);
        const std::vector<TColor> original = PixelsOf(bitmap);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, d.Width, d.Style, TPenMode::pmNot);
        canvas.Brush.Style = TBrushStyle::bsClear;
        d.Draw(canvas);
        const std::vector<TColor> once = PixelsOf(bitmap);
        int covered = 0;
        for (std::size_t i = 0; i < once.size(); ++i) {
            const bool inked = painted.Bits()[i] == kInk;
            covered += inked;
            // A covered pixel must differ from its original by exactly the XOR with 0xFFFFFF. A
            // pixel inverted twice would come back unchanged and fail here. ASSERT stops at the
            // first bad pixel instead of reporting hundreds.
            ASSERT_EQ(once[i], inked ? original[i] ^ 0xFFFFFF : original[i]) << "pixel " << i;
        }
        // Guards against a drawing that touches nothing passing without checking anything.
        EXPECT_GT(covered, 0);
        // Inverting the same pixels a second time undoes the first XOR, so the pattern must come
        // back whole.
        d.Draw(canvas);
        EXPECT_EQ(PixelsOf(bitmap), original);
    }
}

// With a solid brush, the brush paints only where the pen does not reach:
// the pen's pixels show the inverse of what was there, not of the brush.
TEST(CanvasPenNot, BrushStaysOutOfTheInvertedOutline)
{
    // The reference keeps the default brush, so each pixel is ink, paint or paper. With pmNot, ink
    // pixels must be inverted, paint pixels must take the brush colour regardless of the pen mode,
    // and paper pixels must be untouched.
    for (const Drawing& d : VariedDrawings()) {
        SCOPED_TRACE(d.Name);
        TBitmap painted;
        Blank(painted, 22, 18);
        UsePen(*painted.Canvas(), d.Width, d.Style);
        d.Draw(*painted.Canvas());

        TBitmap bitmap;
        Pattern(bitmap, 22, 18);
        const std::vector<TColor> original = PixelsOf(bitmap);
        UsePen(*bitmap.Canvas(), d.Width, d.Style, TPenMode::pmNot);
        d.Draw(*bitmap.Canvas());
        for (std::size_t i = 0; i < original.size(); ++i) {
            const TColor reference = painted.Bits()[i];
            const TColor expected = reference == kInk ? original[i] ^ 0xFFFFFF
                                    : reference == kPaint ? kPaint
                                                          : original[i];
            ASSERT_EQ(bitmap.Bits()[i], expected) << "pixel " << i;
        }
    }
}

// ------------------------------------------------------------ rectangles

TEST(CanvasRectangle, CoversTheBoxWithoutItsRightAndBottomEdge)
{
    // Worked case "filled": the box (1,1)-(6,5) covers columns 1..5 and rows 1..4, so the right
    // and bottom coordinates are outside it. Swapped corners are put in order first. A pen wider
    // than the box fills it entirely, and a box with no width or no height draws nothing, even
    // with a width-2 pen.
    struct Case {
        const char* Name;
        int L, T, R, B, Width;
        TBrushStyle Brush;
        std::vector<std::string> Expected;   // 8 x 6 raster
    } cases[] = {
        {"filled", 1, 1, 6, 5, 1, TBrushStyle::bsSolid,
         {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {"corners swapped", 6, 5, 1, 1, 1, TBrushStyle::bsSolid,
         {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {"top and bottom swapped", 1, 5, 6, 1, 1, TBrushStyle::bsSolid,
         {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {"clear brush", 1, 1, 6, 5, 1, TBrushStyle::bsClear,
         {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {"width 2", 0, 0, 8, 6, 2, TBrushStyle::bsSolid,
         {"########", "########", "##oooo##", "##oooo##", "########", "########"}},
        {"width 3 wider than box", 1, 1, 4, 5, 3, TBrushStyle::bsSolid,
         {"........", ".###....", ".###....", ".###....", ".###....", "........"}},
        {"two by two", 2, 2, 4, 4, 1, TBrushStyle::bsSolid,
         {"........", "........", "..##....", "..##....", "........", "........"}},
        {"one column", 2, 1, 3, 4, 1, TBrushStyle::bsSolid,
         {"........", "..#.....", "..#.....", "..#.....", "........", "........"}},
        {"one row", 1, 2, 7, 3, 1, TBrushStyle::bsSolid,
         {"........", "........", ".######.", "........", "........", "........"}},
        {"no width", 3, 1, 3, 5, 1, TBrushStyle::bsSolid,
         {"........", "........", "........", "........", "........", "........"}},
        {"no height", 1, 3, 6, 3, 2, TBrushStyle::bsSolid,
         {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 8, 6);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, c.Width);
        canvas.Brush.Style = c.Brush;
        canvas.Rectangle(c.L, c.T, c.R, c.B);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// The dot path starts at the top-left corner and runs clockwise.
TEST(CanvasRectangle, DottedOutline)
{
    // Worked case "width 1": the 5 x 4 box has 14 border pixels. Going clockwise from (0,0) they
    // alternate on and off: on (0,0), (2,0), (4,0), (4,2), (3,3), (1,3) and (0,2), and off at the
    // seven pixels between them. The count carries round the corners.
    struct Case {
        const char* Name;
        int L, T, R, B, Width;
        std::vector<std::string> Expected;   // 8 x 6 raster
    } cases[] = {
        {"width 1", 0, 0, 5, 4, 1, {"#.#.#...", "........", "#...#...", ".#.#....", "........", "........"}},
        {"width 2", 0, 0, 8, 6, 2, {"##..##..", "##..##..", "......##", "......##", "##..##..", "##..##.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 8, 6);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, c.Width, TPenStyle::psDot);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(c.L, c.T, c.R, c.B);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// The brush leaves the pen's pixels alone, so an inverting outline shows the
// inverse of what was there, not of the brush.
TEST(CanvasRectangle, BrushDoesNotPaintUnderTheInvertingPen)
{
    // A width-2 outline of the box (1,1)-(9,8) covers columns 1..8 and rows 1..7, leaving the
    // interior columns 3..6 and rows 3..5 for the brush.
    TBitmap bitmap;
    Pattern(bitmap, 10, 9);
    const std::vector<TColor> original = PixelsOf(bitmap);
    TCanvas& canvas = *bitmap.Canvas();
    UsePen(canvas, 2, TPenStyle::psSolid, TPenMode::pmNot);
    canvas.Rectangle(1, 1, 9, 8);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The snapshot is read as rows of 10 pixels, the raster's width.
            const TColor before = original[static_cast<std::size_t>(y) * 10 + x];
            const bool inBox = x >= 1 && x < 9 && y >= 1 && y < 8;
            const bool inside = x >= 3 && x < 7 && y >= 3 && y < 6;
            const TColor expected = inside ? kPaint : inBox ? before ^ 0xFFFFFF : before;
            EXPECT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

// ------------------------------------------------------------ ellipses

TEST(CanvasEllipse, SmallBoxes)
{
    // A 1 x 1 or 2 x 2 box is all pen, and a 3 x 3 box is a plus sign with one paint pixel in the
    // middle. A one-column box gives a plain column, and a box with no width draws nothing.
    struct Case {
        const char* Name;
        int L, T, R, B;
        std::vector<std::string> Expected;   // 7 x 5 raster
    } cases[] = {
        {"1x1", 2, 2, 3, 3, {".......", ".......", "..#....", ".......", "......."}},
        {"2x2", 2, 1, 4, 3, {".......", "..##...", "..##...", ".......", "......."}},
        {"3x3", 1, 1, 4, 4, {".......", "..#....", ".#o#...", "..#....", "......."}},
        {"4x3", 1, 1, 5, 4, {".......", "..##...", ".#oo#..", "..##...", "......."}},
        {"5x5 corners swapped", 6, 5, 1, 0, {"..###..", ".#ooo#.", ".#ooo#.", ".#ooo#.", "..###.."}},
        {"7x5", 0, 0, 7, 5, {"..###..", "##ooo##", "#ooooo#", "##ooo##", "..###.."}},
        {"1x4", 3, 0, 4, 4, {"...#...", "...#...", "...#...", "...#...", "......."}},
        {"empty", 2, 1, 2, 4, {".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 7, 5);
        UsePen(*bitmap.Canvas(), 1);
        bitmap.Canvas()->Ellipse(c.L, c.T, c.R, c.B);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// In the 7 x 5 box the four extremes (3,0), (0,2), (6,2) and (3,4) are inked, and the pattern is
// mirrored across both axes.
TEST(CanvasEllipse, DottedOutlineIsSymmetricWithTheExtremesOn)
{
    TBitmap bitmap;
    Blank(bitmap, 7, 5);
    UsePen(*bitmap.Canvas(), 1, TPenStyle::psDot);
    bitmap.Canvas()->Brush.Style = TBrushStyle::bsClear;
    bitmap.Canvas()->Ellipse(0, 0, 7, 5);
    EXPECT_EQ(Picture(bitmap), Rows({"...#...", ".#...#.", "#.....#", ".#...#.", "...#..."}));
}

// Shape rules checked over many boxes and pen widths: inside the box,
// mirror symmetric, touching all four sides, no holes between outline and
// filling, and (width 1) a closed, one pixel thin outline.
TEST(CanvasEllipse, ShapeRulesHoldForManyBoxes)
{
    // The sizes cover odd and even boxes, boxes one pixel across and boxes wider or taller than
    // they are high.
    const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 7}, {3, 3}, {4, 4}, {6, 5},
                            {9, 9}, {10, 10}, {16, 9}, {13, 21}, {30, 17}, {41, 40}};
    // The margin of paper round the box is checked for spill, and it keeps the neighbour lookups
    // further down inside the raster.
    const int margin = 3;
    for (const auto& size : sizes) {
        for (int width : {1, 2, 3, 4, 7}) {
            const int w = size[0], h = size[1];
            SCOPED_TRACE(testing::Message() << w << "x" << h << " width " << width);
            TBitmap bitmap;
            Blank(bitmap, w + 2 * margin, h + 2 * margin);
            TCanvas& canvas = *bitmap.Canvas();
            UsePen(canvas, width);
            canvas.Ellipse(margin, margin, margin + w, margin + h);
            // Coordinates relative to the box's top-left corner.
            auto at = [&](int x, int y) { return canvas.Pixel(margin + x, margin + y); };

            for (int y = -margin; y < h + margin; ++y) {
                for (int x = -margin; x < w + margin; ++x) {
                    // Even a width-7 pen on a 1 x 1 box must not paint outside the box.
                    if (x < 0 || y < 0 || x >= w || y >= h) {
                        ASSERT_EQ(at(x, y), kPaper) << "outside the box at " << x << "," << y;
                    }
                }
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(at(x, y), at(w - 1 - x, y)) << "left-right at " << x << "," << y;
                    ASSERT_EQ(at(x, y), at(x, h - 1 - y)) << "top-bottom at " << x << "," << y;
                }
            }
            // Ink and paint are both counted as drawn. A row passes only when its drawn pixels
            // form one unbroken run from first to last.
            for (int y = 0; y < h; ++y) {
                int first = w, last = -1, drawn = 0;
                for (int x = 0; x < w; ++x) {
                    if (at(x, y) != kPaper) {
                        first = std::min(first, x);
                        last = x;
                        ++drawn;
                    }
                }
                ASSERT_GT(drawn, 0) << "row " << y << " untouched";
                ASSERT_EQ(drawn, last - first + 1) << "hole in row " << y;
            }
            for (int x = 0; x < w; ++x) {
                bool touched = false;
                for (int y = 0; y < h; ++y)
                    touched = touched || at(x, y) != kPaper;
                ASSERT_TRUE(touched) << "column " << x << " untouched";
            }
            // The outline checks apply only to width 1 and boxes of at least 2 x 2.
            if (width != 1 || w < 2 || h < 2)
                continue;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (at(x, y) != kInk)
                        continue;
                    // Each ink pixel needs at least two ink neighbours among its eight, so the
                    // outline has no loose ends.
                    int neighbours = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            neighbours += (dx || dy) && at(x + dx, y + dy) == kInk;
                    ASSERT_GE(neighbours, 2) << "outline broken at " << x << "," << y;
                    // No 2 x 2 block may be all ink. Boxes of size 2 are excluded because there
                    // the whole box is ink, as the 2 x 2 case in SmallBoxes shows.
                    if (w > 2 && h > 2) {
                        ASSERT_FALSE(at(x + 1, y) == kInk && at(x, y + 1) == kInk && at(x + 1, y + 1) == kInk)
                            << "outline thicker than a pixel at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A wide pen's ring is as thick as the pen at the four extreme points.
TEST(CanvasEllipse, RingIsPenWidthThickAtTheExtremes)
{
    // Odd and even boxes, and widths 1 to 10.
    for (int size : {41, 40}) {
        for (int width = 1; width <= 10; ++width) {
            SCOPED_TRACE(testing::Message() << "box " << size << " width " << width);
            TBitmap bitmap;
            Blank(bitmap, size, size);
            TCanvas& canvas = *bitmap.Canvas();
            UsePen(canvas, width);
            canvas.Ellipse(0, 0, size, size);
            // The middle row and column, index 20 for both sizes.
            const int middle = size / 2;
            int across = 0, down = 0;
            while (canvas.Pixel(across, middle) == kInk)
                ++across;
            while (canvas.Pixel(middle, down) == kInk)
                ++down;
            EXPECT_EQ(across, width);
            EXPECT_EQ(down, width);
            // The fill starts right after the ring, with no paper gap. For example, with width 3,
            // pixels 0 to 2 are ink and pixel 3 is paint.
            EXPECT_EQ(canvas.Pixel(across, middle), kPaint);
        }
    }
}

// ------------------------------------------------------------ clipping

// A shape cut by the raster's edges gives exactly the matching window of the
// same shape drawn whole on a larger raster.
TEST(CanvasClip, PartlyOutsideMatchesTheUnclippedDrawing)
{
    // Each helper adds the offset o to every coordinate, so the same shape can be drawn shifted
    // onto the larger raster.
    const auto line = [](int x0, int y0, int x1, int y1) {
        return [=](TCanvas& c, int o) { c.MoveTo(x0 + o, y0 + o); c.LineTo(x1 + o, y1 + o); };
    };
    const auto rect = [](int l, int t, int r, int b) {
        return [=](TCanvas& c, int o) { c.Rectangle(l + o, t + o, r + o, b + o); };
    };
    const auto ellipse = [](int l, int t, int r, int b) {
        return [=](TCanvas& c, int o) { c.Ellipse(l + o, t + o, r + o, b + o); };
    };
    struct Case {
        const char* Name;
        int Width;
        TPenStyle Style;
        std::function<void(TCanvas&, int)> Draw;
    };
    const auto dot = TPenStyle::psDot, solid = TPenStyle::psSolid;
    const Case cases[] = {
        {"line across", 3, solid, line(-5, 3, 12, 6)},
        {"line from below", 1, solid, line(2, 14, 6, -3)},
        {"wide line from the corner", 10, solid, line(-9, -7, 11, 9)},
        {"dotted line", 1, dot, line(4, -7, 5, 14)},
        {"wide dotted line", 2, dot, line(13, 2, -6, 5)},
        {"rectangle", 2, solid, rect(-3, -2, 5, 20)},
        {"rectangle round the raster", 1, solid, rect(-10, -10, 20, 20)},
        {"dotted rectangle", 2, dot, rect(-7, 3, 12, 14)},
        {"rectangle outside", 3, solid, rect(9, 9, 14, 14)},
        {"ellipse", 1, solid, ellipse(-6, 2, 6, 12)},
        {"wide ellipse", 4, solid, ellipse(3, -9, 15, 5)},
        {"dotted ellipse", 3, dot, ellipse(-10, -5, 12, 10)},
        {"ellipse round the raster", 2, solid, ellipse(-14, -12, 22, 20)},
    };
    // With the offset, the smallest coordinate in the cases, -14, becomes 2 and the largest, 22,
    // becomes 38, so every case's coordinates fall inside the 40 x 40 raster. The dotted cases
    // also check that the dot phase stays the same when the start lies outside the raster.
    const int offset = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap whole, cut;
        Blank(whole, 40, 40);
        Blank(cut, 8, 8);
        UsePen(*whole.Canvas(), c.Width, c.Style);
        UsePen(*cut.Canvas(), c.Width, c.Style);
        c.Draw(*whole.Canvas(), offset);
        c.Draw(*cut.Canvas(), 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(cut.Canvas()->Pixel(x, y), whole.Canvas()->Pixel(x + offset, y + offset)) << x << "," << y;
    }
}

// Coordinates near the ends of the int range: no overflow, only the visible
// part is drawn.
TEST(CanvasClip, HugeCoordinates)
{
    // From -2000000000 to 2000000000 the span is 4000000000, which exceeds INT_MAX for a 32-bit
    // int. The raster's eight pixels are (0,0) to (7,7) on this line.
    const std::vector<std::string> diagonal = {"#.......", ".#......", "..#.....", "...#....",
                                               "....#...", ".....#..", "......#.", ".......#"};
    const std::vector<std::string> allPaint(8, "oooooooo");
    const std::vector<std::string> nothing(8, "........");
    struct Case {
        const char* Name;
        TBrushStyle Brush;
        std::function<void(TCanvas&)> Draw;
        std::vector<std::string> Expected;
    } cases[] = {
        {"long diagonal", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.MoveTo(-2000000000, -2000000000); c.LineTo(2000000000, 2000000000); }, diagonal},
        {"full-range row", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.MoveTo(INT_MIN, 3); c.LineTo(INT_MAX, 3); },
         {"........", "........", "........", "########", "........", "........", "........", "........"}},
        {"rectangle round the raster", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, allPaint},
        {"tall rectangle edge", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.Pen.Width = 2; c.Rectangle(-5, -2000000000, 3, 2000000000); },
         std::vector<std::string>(8, "o##.....")},
        {"ellipse round the raster", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000); }, allPaint},
        {"hollow ellipse round the raster", TBrushStyle::bsClear,
         [](TCanvas& c) { c.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000); }, nothing},
        // The raster lies at the left end of a huge circle's middle rows.
        {"huge ellipse edge", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.Ellipse(0, -1000000000, 2000000000, 1000000000); },
         std::vector<std::string>(8, "#ooooooo")},
        {"dotted ellipse far away", TBrushStyle::bsSolid,
         [](TCanvas& c) { c.Pen.Style = TPenStyle::psDot; c.Ellipse(100, 100, 2000000000, 2000000000); }, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 8, 8);
        // Each case starts with a width-1 solid pen, and its Draw may change the width or style
        // before drawing.
        UsePen(*bitmap.Canvas(), 1);
        bitmap.Canvas()->Brush.Style = c.Brush;
        c.Draw(*bitmap.Canvas());
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// A default TBitmap has no pixels. Every call below must leave it empty while still keeping the
// pen position, and reading a pixel returns OutsideColor.
TEST(CanvasClip, EmptyRasterIsLeftAlone)
{
    TBitmap bitmap;
    TCanvas& canvas = *bitmap.Canvas();
    UsePen(canvas, 3);
    canvas.MoveTo(-1, -1);
    canvas.LineTo(5, 5);
    canvas.Rectangle(0, 0, 4, 4);
    canvas.Ellipse(0, 0, 4, 4);
    canvas.FillRect({0, 0, 4, 4});
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(canvas.PenX(), 5);
    EXPECT_EQ(canvas.Pixel(0, 0), OutsideColor);
}

// ------------------------------------------------------------ FillRect

TEST(CanvasFillRect, FillsWithTheBrushColourOnly)
{
    // The pen is set to a width-3 inverting pen, yet only the brush colour appears. Worked case
    // "inside": {1,1,4,3} fills columns 1..3 and rows 1..2. Unlike Rectangle, a reversed rectangle
    // is not put in order and fills nothing.
    struct Case {
        const char* Name;
        TRect Rect;
        std::vector<std::string> Expected;   // 6 x 4 raster
    } cases[] = {
        {"inside", {1, 1, 4, 3}, {"......", ".ooo..", ".ooo..", "......"}},
        {"over the top-left corner", {-2, -3, 2, 2}, {"oo....", "oo....", "......", "......"}},
        {"over the bottom-right corner", {4, 2, 9, 9}, {"......", "......", "....oo", "....oo"}},
        {"round the raster", {-100, -100, 100, 100}, {"oooooo", "oooooo", "oooooo", "oooooo"}},
        {"right before left", {4, 1, 2, 3}, {"......", "......", "......", "......"}},
        {"bottom before top", {1, 3, 4, 1}, {"......", "......", "......", "......"}},
        {"wholly outside", {6, 0, 9, 4}, {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        Blank(bitmap, 6, 4);
        TCanvas& canvas = *bitmap.Canvas();
        UsePen(canvas, 3, TPenStyle::psSolid, TPenMode::pmNot);
        canvas.FillRect(c.Rect);
        EXPECT_EQ(Picture(bitmap), Rows(c.Expected));
    }
}

// After Assign, filling one bitmap must leave the other unchanged. The colour's top byte is
// dropped, so 0xAB123456 reads back as 0x123456, and (2,2), outside the rectangle, stays paper.
TEST(CanvasFillRect, WritesOnlyItsOwnBufferAndKeepsTheTopByteClear)
{
    TBitmap shared, bitmap;
    Blank(shared, 4, 4);
    bitmap.Assign(shared);
    bitmap.Canvas()->Brush.Color = 0xAB123456;
    bitmap.Canvas()->FillRect({0, 0, 2, 2});
    EXPECT_EQ(bitmap.Canvas()->Pixel(1, 1), 0x123456u);
    EXPECT_EQ(bitmap.Canvas()->Pixel(2, 2), kPaper);
    EXPECT_EQ(shared.Canvas()->Pixel(1, 1), kPaper);
}

}   // namespace
