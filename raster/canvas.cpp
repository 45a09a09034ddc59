#include "raster/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// How the drawing routines work
//
// Every call first collects the pixels it covers as spans per raster row
// (clipped to the raster), merges them, and only then writes the raster. So a
// pixel is written at most once per call, however the pen's footprints
// overlap, and drawing twice with pmNot restores the raster exactly. The
// brush fills only pixels the pen does not cover. A call that covers nothing
// does not touch the raster at all (a shared buffer stays shared).
//
// Pen footprint ("nib") of width w: a w x w block placed with its top-left
// corner at an anchor point.
//  - LineTo uses a round nib: the pixels of the block whose centres lie in the
//    disc inscribed in it (widths 1 to 3 are full squares). It is anchored at
//    (x - (w-1)/2, y - (w-1)/2), so it is centred on the point for odd widths
//    and reaches one pixel further right and down for even widths.
//  - Rectangle uses a square nib anchored along the border of the box shrunk
//    by w-1 at the right and bottom: a frame w pixels thick inside the box.
//    The brush fills the box inside that frame.
//  - Ellipse stamps the round nib along the thin outline of the ellipse in
//    the box shrunk the same way; the ring lies inside the box and is
//    symmetric about the box centre for every width. The brush fills what
//    lies between the ring's left and right halves. A pen wider than the box
//    covers the whole ellipse.
//
// Dotted pens (psDot): a footprint is put only at every (2w)-th point of the
// thin path, starting with its first point; for width 1 that is one pixel on,
// one off. The path of LineTo starts at the pen position; a rectangle's path
// starts at its top-left corner and runs clockwise. An ellipse counts columns
// from its centre where its outline is at most 45 degrees steep (one pixel per
// column there) and rows from its centre elsewhere (one pixel per row), so the
// pattern is mirror symmetric and the four extreme points are on. The gaps
// keep what was under them; the brush does not fill them.

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;

struct Span {
    int X0, X1;   // columns X0..X1-1
};

// The pixels covered by one drawing call, as spans per raster row.
class Coverage {
public:
    // Only rows first..last-1 (further clipped to the raster) can be added.
    Coverage(const TBitmap& raster, i64 first, i64 last)
        : width_(raster.Width()),
          first_(static_cast<int>(std::clamp<i64>(first, 0, raster.Height()))),
          last_(static_cast<int>(std::clamp<i64>(last, 0, raster.Height())))
    {
        if (last_ > first_)
            rows_.resize(static_cast<std::size_t>(last_ - first_));
    }

    int First() const { return first_; }
    int Last() const { return last_; }

    // Adds columns x0..x1-1 of row y, clipped to the raster.
    void Add(i64 y, i64 x0, i64 x1)
    {
        if (y < first_ || y >= last_)
            return;
        x0 = std::max<i64>(x0, 0);
        x1 = std::min<i64>(x1, width_);
        if (x0 >= x1)
            return;
        rows_[static_cast<std::size_t>(y - first_)].push_back({static_cast<int>(x0), static_cast<int>(x1)});
        empty_ = false;
    }

    // Adds columns x0..x1-1 of row y except those covered in that row by
    // other, which must be merged already.
    void AddExcept(i64 y, i64 x0, i64 x1, const Coverage& other)
    {
        for (const Span& s : other.Row(y)) {
            if (s.X1 <= x0)
                continue;
            if (s.X0 >= x1)
                break;
            Add(y, x0, s.X0);
            x0 = s.X1;
        }
        Add(y, x0, x1);
    }

    // Sorts and joins the spans of every row so that none overlap.
    void Merge()
    {
        for (auto& row : rows_) {
            if (row.size() < 2)
                continue;
            std::sort(row.begin(), row.end(), [](const Span& a, const Span& b) { return a.X0 < b.X0; });
            std::size_t out = 0;
            for (std::size_t i = 1; i < row.size(); ++i) {
                if (row[i].X0 <= row[out].X1)
                    row[out].X1 = std::max(row[out].X1, row[i].X1);
                else
                    row[++out] = row[i];
            }
            row.resize(out + 1);
        }
    }

    const std::vector<Span>& Row(i64 y) const
    {
        static const std::vector<Span> none;
        if (y < first_ || y >= last_)
            return none;
        return rows_[static_cast<std::size_t>(y - first_)];
    }

    // Writes the merged spans: the colour, or the inverse of each pixel.
    // Leaves the raster (and a buffer it shares) alone when nothing is covered.
    void Paint(TBitmap& raster, TColor color, bool invert) const
    {
        if (empty_)
            return;
        TColor* bits = raster.MutableBits();
        color &= ColorMask;
        for (int y = first_; y < last_; ++y) {
            TColor* line = bits + static_cast<std::size_t>(y) * width_;
            for (const Span& s : rows_[static_cast<std::size_t>(y - first_)]) {
                if (invert) {
                    for (int x = s.X0; x < s.X1; ++x)
                        line[x] = (line[x] ^ ColorMask) & ColorMask;
                } else {
                    std::fill(line + s.X0, line + s.X1, color);
                }
            }
        }
    }

private:
    int width_;
    int first_;
    int last_;
    bool empty_ = true;
    std::vector<std::vector<Span>> rows_;
};

// A w x w footprint: for each of its rows, the columns covered, relative to
// its top-left corner.
struct Nib {
    int W = 1;
    std::vector<Span> Rows;

    static Nib Round(int w)
    {
        Nib nib;
        nib.W = w;
        // Pixel (dx, dy) is in when its centre lies in the inscribed disc:
        // (2dx+1-w)^2 + (2dy+1-w)^2 <= w^2.
        for (int dy = 0; dy < w; ++dy) {
            const i64 ry = 2 * dy + 1 - w;
            int dx = 0;
            while ((2 * dx + 1 - w) * i64(2 * dx + 1 - w) + ry * ry > i64(w) * w)
                ++dx;
            nib.Rows.push_back({dx, w - dx});
        }
        return nib;
    }

    // Covers the footprints anchored at (x0, y) .. (x1, y).
    void StampRun(Coverage& c, i64 x0, i64 x1, i64 y) const
    {
        for (int dy = 0; dy < W; ++dy)
            c.Add(y + dy, x0 + Rows[dy].X0, x1 + Rows[dy].X1);
    }
};

int PenWidth(const TPen& pen) { return std::max(pen.Width, 1); }

// Unsigned 128-bit product, for the exact ellipse tests.
struct U128 {
    u64 Hi, Lo;
    bool operator<=(const U128& o) const { return Hi < o.Hi || (Hi == o.Hi && Lo <= o.Lo); }
};

U128 Mul(u64 a, u64 b)
{
    const u64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (p00 & 0xFFFFFFFFu) | (mid << 32)};
}

// The pixels of the ellipse inscribed in a box, row by row.
//
// Coordinates are doubled and taken from the box centre, so a column has
// X = |2(x - left) - A| with A = width-1, a row Y = |2(y - top) - B| with
// B = height-1; the curve F(X, Y) = B^2 X^2 + A^2 Y^2 - A^2 B^2 = 0 passes
// through the centres of the box's outer pixels. The midpoint rule decides: a pixel
// belongs to the ellipse when the curve passes beyond the midpoint towards
// its inner neighbour, either along the row (F(X-1, Y) <= 0) or along the
// column (F(X, Y-1) <= 0). Everything is computed for |X|, |Y| and mirrored,
// so the result is symmetric; it never leaves the box, and every row and
// column of the box holds at least one pixel.
class EllipseRows {
public:
    EllipseRows(i64 left, i64 top, i64 width, i64 height)
        : left_(left), top_(top), a_(width - 1), b_(height - 1), p_(a_ & 1), q_(b_ & 1)
    {
    }

    i64 Top() const { return top_; }
    i64 Bottom() const { return top_ + b_ + 1; }
    // Row index counted from the middle: 0 for the middle row(s), Outermost()
    // for the top and bottom rows.
    i64 RowIndex(i64 y) const
    {
        const i64 yy = 2 * (y - top_) - b_;
        return ((yy < 0 ? -yy : yy) - q_) / 2;
    }
    i64 Outermost() const { return (b_ - q_) / 2; }

    // Half width of row index v: the row holds the columns whose half-column
    // index is 0..Reach(v); -1 beyond the top and bottom.
    i64 Reach(i64 v) const
    {
        if (v > Outermost())
            return -1;
        const i64 y = 2 * v + q_;
        i64 bound = a_;
        if (y > 1)
            bound = std::min(a_, std::max(Limit(y) + 1, Limit(y - 1)));
        if ((bound - p_) & 1)
            --bound;
        return (bound - p_) / 2;
    }

    // Whether the curve is at most 45 degrees steep at half-column u of row
    // index v: B^2 X <= A^2 Y.
    bool Flat(i64 u, i64 v) const
    {
        const u64 a = static_cast<u64>(a_), b = static_cast<u64>(b_);
        return Mul(b * b, static_cast<u64>(2 * u + p_)) <= Mul(a * a, static_cast<u64>(2 * v + q_));
    }

    // Columns of half-column index u, right and left of the centre.
    i64 RightX(i64 u) const { return left_ + (a_ + 2 * u + p_) / 2; }
    i64 LeftX(i64 u) const { return left_ + (a_ - 2 * u - p_) / 2; }

private:
    // Largest t >= 0 with t^2 B^2 <= A^2 (B^2 - z^2), for 0 <= z <= B.
    i64 Limit(i64 z) const
    {
        const u64 a = static_cast<u64>(a_), b = static_cast<u64>(b_), uz = static_cast<u64>(z);
        const U128 right = Mul(a * a, b * b - uz * uz);
        auto fits = [&](i64 t) { const u64 tb = static_cast<u64>(t) * b; return Mul(tb, tb) <= right; };
        const double estimate = double(a_) * std::sqrt(double(b_ - z) * double(b_ + z)) / double(b_);
        i64 t = std::clamp<i64>(static_cast<i64>(estimate), 0, a_);
        while (t < a_ && fits(t + 1))
            ++t;
        while (t > 0 && !fits(t))
            --t;
        return t;
    }

    i64 left_, top_, a_, b_, p_, q_;
};

// Puts a box's corners in order; false when it has no width or height.
bool OrderBox(int& left, int& top, int& right, int& bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return left != right && top != bottom;
}

}   // namespace

// The thin line visits n = max(|dx|, |dy|) points, the start included and the
// end excluded. Point i is i steps along the major axis; its offset along the
// minor axis is i * minor / major rounded to nearest, halves towards the
// start. Only the points whose footprint can reach the raster are visited.
void TCanvas::LineTo(int x, int y)
{
    const i64 x0 = penX_, y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (owner_.Empty())
        return;
    const i64 dx = std::abs(i64(x) - x0), dy = std::abs(i64(y) - y0);
    const i64 n = std::max(dx, dy);
    if (n == 0)
        return;
    const i64 sx = x < x0 ? -1 : 1, sy = y < y0 ? -1 : 1;
    const bool xMajor = dx >= dy;
    const i64 major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const i64 majorStart = xMajor ? x0 : y0, majorSign = xMajor ? sx : sy;
    const i64 majorSize = xMajor ? owner_.Width() : owner_.Height();

    const int w = PenWidth(Pen);
    const i64 back = (w - 1) / 2;   // footprint reaches back..w-1-back around a point
    const Nib nib = Nib::Round(w);
    const i64 step = Pen.Style == TPenStyle::psDot ? 2 * i64(w) : 1;

    // Points whose major coordinate c has a footprint inside the raster:
    // c - back + w > 0 and c - back < size.
    const i64 cLow = back - w + 1, cHigh = majorSize - 1 + back;
    i64 iFirst = majorSign > 0 ? cLow - majorStart : majorStart - cHigh;
    i64 iLast = majorSign > 0 ? cHigh - majorStart : majorStart - cLow;
    iFirst = std::max<i64>(iFirst, 0);
    iLast = std::min<i64>(iLast, n - 1);
    iFirst = (iFirst + step - 1) / step * step;

    Coverage pen(owner_, std::min(y0, i64(y)) - back, std::max(y0, i64(y)) - back + w);
    bool haveRun = false;
    i64 runY = 0, runX0 = 0, runX1 = 0;
    for (i64 i = iFirst; i <= iLast; i += step) {
        const i64 m = static_cast<i64>((static_cast<u64>(i) * static_cast<u64>(minor)
                                        + static_cast<u64>((major - 1) / 2))
                                       / static_cast<u64>(major));
        const i64 px = xMajor ? x0 + sx * i : x0 + sx * m;
        const i64 py = xMajor ? y0 + sy * m : y0 + sy * i;
        // Consecutive points of one row form a run, covered in one go.
        if (haveRun && py == runY && (px == runX1 + 1 || px == runX0 - 1)) {
            runX0 = std::min(runX0, px);
            runX1 = std::max(runX1, px);
            continue;
        }
        if (haveRun)
            nib.StampRun(pen, runX0 - back, runX1 - back, runY - back);
        haveRun = true;
        runY = py;
        runX0 = runX1 = px;
    }
    if (haveRun)
        nib.StampRun(pen, runX0 - back, runX1 - back, runY - back);
    pen.Merge();
    pen.Paint(owner_, Pen.Color, Pen.Mode == TPenMode::pmNot);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!OrderBox(left, top, right, bottom) || owner_.Empty())
        return;
    const i64 l = left, t = top, r = right, b = bottom;
    const i64 w = PenWidth(Pen);

    Coverage pen(owner_, t, b);
    if (Pen.Style == TPenStyle::psSolid) {
        for (i64 yy = pen.First(); yy < pen.Last(); ++yy) {
            if (yy < t + w || yy >= b - w) {
                pen.Add(yy, l, r);
            } else {
                pen.Add(yy, l, std::min(l + w, r));
                pen.Add(yy, std::max(r - w, l), r);
            }
        }
    } else {
        // w x w squares, clipped to the box, whose top-left corners run round
        // the box (l, t)..(x1, y1) clockwise; every (2w)-th one is drawn.
        const i64 x1 = std::max(l, r - w), y1 = std::max(t, b - w);
        const i64 step = 2 * w;
        auto square = [&](i64 sx, i64 sy) {
            for (i64 yy = sy; yy < std::min(sy + w, b); ++yy)
                pen.Add(yy, sx, std::min(sx + w, r));
        };
        // One straight run of corners: count of them, first corner, direction
        // and path index of the first.
        auto edge = [&](i64 count, i64 sx, i64 sy, i64 ddx, i64 ddy, i64 index) {
            // Clip the run to the corners whose square can meet the raster.
            i64 jFirst = 0, jLast = count - 1;
            auto clip = [&](i64 start, i64 dir, i64 size) {
                if (dir == 0) {
                    if (start + w <= 0 || start >= size)
                        jLast = -1;
                } else if (dir > 0) {
                    jFirst = std::max(jFirst, -w + 1 - start);
                    jLast = std::min(jLast, size - 1 - start);
                } else {
                    jFirst = std::max(jFirst, start - size + 1);
                    jLast = std::min(jLast, start + w - 1);
                }
            };
            clip(sx, ddx, owner_.Width());
            clip(sy, ddy, owner_.Height());
            if (jFirst > jLast)
                return;
            i64 j = jFirst + ((step - (index + jFirst) % step) % step);
            for (; j <= jLast; j += step)
                square(sx + ddx * j, sy + ddy * j);
        };
        const i64 across = x1 - l, down = y1 - t;
        if (across == 0 || down == 0) {
            edge(across + down + 1, l, t, across ? 1 : 0, down ? 1 : 0, 0);
        } else {
            edge(across, l, t, 1, 0, 0);
            edge(down, x1, t, 0, 1, across);
            edge(across, x1, y1, -1, 0, across + down);
            edge(down, l, y1, 0, -1, 2 * across + down);
        }
    }
    pen.Merge();

    if (Brush.Style == TBrushStyle::bsSolid && r - l > 2 * w && b - t > 2 * w) {
        Coverage fill(owner_, t + w, b - w);
        for (i64 yy = fill.First(); yy < fill.Last(); ++yy)
            fill.AddExcept(yy, l + w, r - w, pen);
        fill.Merge();
        fill.Paint(owner_, Brush.Color, false);
    }
    pen.Paint(owner_, Pen.Color, Pen.Mode == TPenMode::pmNot);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!OrderBox(left, top, right, bottom) || owner_.Empty())
        return;
    const i64 l = left, t = top, r = right, b = bottom;
    const i64 w = PenWidth(Pen);
    const bool invert = Pen.Mode == TPenMode::pmNot;
    Coverage pen(owner_, t, b);

    if (r - l < w || b - t < w) {
        // The pen is wider than the box: it covers the whole ellipse.
        const EllipseRows shape(l, t, r - l, b - t);
        for (i64 yy = pen.First(); yy < pen.Last(); ++yy) {
            const i64 reach = shape.Reach(shape.RowIndex(yy));
            pen.Add(yy, shape.LeftX(reach), shape.RightX(reach) + 1);
        }
        pen.Merge();
        pen.Paint(owner_, Pen.Color, invert);
        return;
    }

    // The thin outline of the shrunk box, widened by the nib to the right and
    // down, fills the box. In row index v the outline holds the half-columns
    // from just outside the next row outwards (or the last one) to Reach(v).
    const EllipseRows thin(l, t, r - l - w + 1, b - t - w + 1);
    const Nib nib = Nib::Round(static_cast<int>(w));
    const bool dotted = Pen.Style == TPenStyle::psDot;
    const i64 step = 2 * w;

    // The inside lies between the solid ring's left and right halves; per
    // raster row, where the left half ends and the right half starts.
    const i64 first = pen.First();
    const std::size_t rows = static_cast<std::size_t>(std::max<i64>(pen.Last() - first, 0));
    std::vector<i64> leftEnd(rows), rightStart(rows);
    std::vector<char> reached(rows, 0);

    const i64 rowFirst = std::max<i64>(thin.Top(), 1 - w);
    const i64 rowLast = std::min<i64>(thin.Bottom(), owner_.Height());
    for (i64 yy = rowFirst; yy < rowLast; ++yy) {
        const i64 v = thin.RowIndex(yy);
        const i64 inner = std::min(thin.Reach(v), thin.Reach(v + 1) + 1), outer = thin.Reach(v);
        for (i64 dy = 0; dy < w; ++dy) {
            const i64 row = yy + dy - first;
            if (row < 0 || row >= static_cast<i64>(rows))
                continue;
            const i64 end = thin.LeftX(inner) + nib.Rows[dy].X1, start = thin.RightX(inner) + nib.Rows[dy].X0;
            const std::size_t k = static_cast<std::size_t>(row);
            leftEnd[k] = reached[k] ? std::max(leftEnd[k], end) : end;
            rightStart[k] = reached[k] ? std::min(rightStart[k], start) : start;
            reached[k] = 1;
        }
        if (!dotted) {
            nib.StampRun(pen, thin.RightX(inner), thin.RightX(outer), yy);
            nib.StampRun(pen, thin.LeftX(outer), thin.LeftX(inner), yy);
            continue;
        }
        for (i64 u = inner; u <= outer; ++u) {
            if ((thin.Flat(u, v) ? u : v) % step != 0)
                continue;
            nib.StampRun(pen, thin.RightX(u), thin.RightX(u), yy);
            nib.StampRun(pen, thin.LeftX(u), thin.LeftX(u), yy);
        }
    }
    pen.Merge();

    if (Brush.Style == TBrushStyle::bsSolid) {
        Coverage fill(owner_, pen.First(), pen.Last());
        for (std::size_t k = 0; k < rows; ++k)
            if (reached[k] && leftEnd[k] < rightStart[k])
                fill.AddExcept(first + static_cast<i64>(k), leftEnd[k], rightStart[k], pen);
        fill.Merge();
        fill.Paint(owner_, Brush.Color, false);
    }
    pen.Paint(owner_, Pen.Color, invert);
}

void TCanvas::FillRect(const TRect& rect)
{
    const int x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, owner_.Width());
    const int y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, owner_.Height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const TColor color = Brush.Color & ColorMask;
    for (int y = y0; y < y1; ++y) {
        TColor* line = owner_.MutableScanLine(y);
        std::fill(line + x0, line + x1, color);
    }
}
