/*
 * Turns a 3 x 3 or 4 x 4 grid of weights, plus a rule for the weighted channel sums, into the
 * neighbourhood filters: smoothing, edge finding, Laplacian sharpening, emboss and softening.
 * NeighbourhoodFilter picks the grid and the rule from the kind and the checked arguments.
 * NeighbourhoodOperation wraps them as a kernel: border pixels go through TemplateValue on the
 * bitmap, and interior rows go through TemplateRows when its sums are exact, else through the same
 * rule. The Check functions fill the arguments from dialog fields.
 */
#include "ops/neighbourhood.h"

#include "ops/template_rows.h"
#include "raster/convert.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The two kinds that divide by the number of counted cells rather than by a fixed number.
bool Averages(int kind) { return kind == AverageOfCounted || kind == EdgeAverage; }

int WidthOf(const TemplateFilter& filter) { return filter.Width == 4 ? 4 : 3; }

// The template rule over any pixel source: pixelAt(u, v) for the cells with
// 0 <= u < width and 0 <= v < height.
template <class PixelAt>
TColor EvaluateTemplate(const TemplateFilter& filter, int x, int y, int width, int height, PixelAt pixelAt)
{
    int sums[3] = {};
    int counted = 0;
    const int size = WidthOf(filter);
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j) {
            // Cell (i, j) lies at column x + j - 2 and row y + i - 2, so the grid starts one pixel
            // left of and above the pixel, and a 4 x 4 grid reaches two pixels past it.
            const int u = x + j - 2;
            const int v = y + i - 2;
            const int w = filter.Cells[i - 1][j - 1];
            // Thus counted is the number of nonzero-weight cells inside the picture, not a sum of
            // weights.
            if (u < 0 || u >= width || v < 0 || v >= height || w == 0)
                continue;
            const TColor p = pixelAt(u, v);
            sums[0] += w * RedOf(p);
            sums[1] += w * GreenOf(p);
            sums[2] += w * BlueOf(p);
            ++counted;
        }
    // No counted cell leaves nothing to average: the pixel stays as it is.
    if (Averages(filter.Kind) && counted == 0)
        return pixelAt(x, y);
    for (int& sum : sums) {
        switch (filter.Kind) {
        case AverageOfCounted:
        case EdgeAverage:
            // For edge finding in the interior, neighbours of 120 around a centre of 100 give 480
            // - 400 = 80 over 5 counted cells, so 16.
            sum /= counted;
            break;
        case SumPlusGreyLevel:
            sum += filter.GreyLevel;
            break;
        case SixteenthOfSum:
            // Divides by 16 however many cells lay inside the picture.
            sum /= 16;
            break;
        default:
            break;
        }
        // Each channel is clamped after its rule, so negative or overflowing sums end at 0 or 255.
        sum = std::clamp(sum, 0, 255);
    }
    return PackColor(sums[0], sums[1], sums[2]);
}

TemplateCells Rows3(std::array<int, 3> top, std::array<int, 3> middle, std::array<int, 3> bottom)
{
    TemplateCells cells = {};
    const std::array<int, 3> rows[3] = {top, middle, bottom};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cells[i][j] = rows[i][j];
    return cells;
}

}  // namespace

TColor TemplateValue(const TBitmap& source, const TemplateFilter& filter, int x, int y)
{
    return EvaluateTemplate(filter, x, y, source.Width(), source.Height(),
                            [&source](int u, int v) { return source.ScanLine(v)[u]; });
}

TemplateCells EdgeFindingTemplate() { return Rows3({0, 1, 0}, {1, -4, 1}, {0, 1, 0}); }

TemplateCells LaplacianTemplate(int choice)
{
    // Choice 2 gives the eight-neighbour grid and any other choice the four-neighbour one; both
    // grids' weights total 1, so a flat area keeps its colour.
    if (choice == 2)
        return Rows3({-1, -1, -1}, {-1, 9, -1}, {-1, -1, -1});
    return Rows3({0, -1, 0}, {-1, 5, -1}, {0, -1, 0});
}

TemplateCells EmbossTemplate(int direction)
{
    // The cell (row, column) of the neighbour opposite the light, by direction.
    static constexpr int opposite[8][2] = {{2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}};
    TemplateCells cells = {};
    cells[1][1] = 1;
    // Direction 1 puts -1 on the left neighbour, so a pixel of 150, a left neighbour of 100 and a
    // grey level of 128 give 178; outside 1..8 only the centre weight remains.
    if (direction >= 1 && direction <= 8)
        cells[opposite[direction - 1][0] - 1][opposite[direction - 1][1] - 1] = -1;
    return cells;
}

TemplateFilter NeighbourhoodFilter(int kind, const OperationArguments& arguments)
{
    TemplateFilter filter;
    switch (kind) {
    case NeighbourhoodSmoothing:
        filter = {arguments.FilterTemplate, arguments.TemplateWidth, AverageOfCounted};
        break;
    case EdgeFinding:
        filter = {EdgeFindingTemplate(), 3, EdgeAverage};
        break;
    case LaplacianSharpening:
        filter = {arguments.FilterTemplate, arguments.TemplateWidth, PlainSum};
        break;
    case Emboss:
        filter = {EmbossTemplate(arguments.EmbossDirection), 3, SumPlusGreyLevel, arguments.EmbossGreyLevel};
        break;
    default: {   // softening
        TemplateCells ones;
        for (auto& row : ones)
            row.fill(1);
        filter = {ones, 4, SixteenthOfSum};
        break;
    }
    }
    filter.Width = WidthOf(filter);
    return filter;
}

NeighbourhoodKernel NeighbourhoodOperation(int kind, const OperationArguments& arguments)
{
    const TemplateFilter filter = NeighbourhoodFilter(kind, arguments);
    NeighbourhoodKernel kernel;
    kernel.Before = 1;
    // The rows needed around the pixel: one above, and one below for a 3-wide grid or two below
    // for a 4-wide one.
    kernel.After = filter.Width - 2;
    kernel.Border = [filter](const TBitmap& source, int x, int y) { return TemplateValue(source, filter, x, y); };
    auto rows = std::make_shared<const TemplateRows>(filter);
    if (rows->Exact()) {
        kernel.Interior = [rows](const TColor* const* window, int x0, int x1, TColor* out) {
            rows->Apply(window, x0, x1, out);
        };
    } else {
        // Weights too large for 16-bit sums: the rule itself, pixel by pixel,
        // on the window's rows (row 1 is the pixel's own).
        kernel.Interior = [filter](const TColor* const* window, int x0, int x1, TColor* out) {
            // Unbounded sizes switch off the edge test, so only zero-weight cells are skipped.
            constexpr int unbounded = std::numeric_limits<int>::max();
            for (int x = x0; x <= x1; ++x)
                out[x] = EvaluateTemplate(filter, x, 1, unbounded, unbounded,
                                          [window](int u, int v) { return window[v][u]; });
        };
    }
    return kernel;
}

QString CheckSmoothingTemplate(const QStringList& fields, OperationArguments& arguments)
{
    // The dialog's radio buttons allow only these; typed elsewhere the width
    // is checked too.
    const int width = StrToInt(fields.value(0));
    if (width != 3 && width != 4)
        return "模板宽度必须是3或4";
    // The values come row by row; they are checked in the order of the
    // dialog: the 3 x 3 block row by row, then the fourth column, then the
    // fourth row.
    static constexpr int order[16][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2},
                                         {3, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    TemplateCells cells = {};
    // Only the first width x width entries of order are used, so a 3-wide template checks the 3 x
    // 3 block alone.
    for (int n = 0; n < width * width; ++n) {
        const int i = order[n][0];
        const int j = order[n][1];
        // Field 0 is the width; for example, cell (2, 2) of a 4-wide template is field 1 + 4 + 1 =
        // 6.
        const int value = StrToInt(fields.value(1 + (i - 1) * width + (j - 1)));
        if (value < -10 || value > 10)
            return QString("模板值(%1,%2)设置错误，太大或者太小").arg(i).arg(j);
        cells[i - 1][j - 1] = value;
    }
    // The arguments change only once every value has passed, so a rejected dialog leaves the
    // previous template in place.
    arguments.FilterTemplate = cells;
    arguments.TemplateWidth = width;
    return {};
}

QString CheckSharpeningTemplate(const QStringList& fields, OperationArguments& arguments)
{
    const int choice = StrToInt(fields.value(0));
    if (choice != 1 && choice != 2)
        return "锐化模板必须是1或2";
    arguments.FilterTemplate = LaplacianTemplate(choice);
    arguments.TemplateWidth = 3;
    return {};
}

QString CheckEmboss(const QStringList& fields, OperationArguments& arguments)
{
    const int direction = StrToInt(fields.value(0));
    if (direction < 1 || direction > 8)
        return "光照方向必须在1到8之间";
    const int greyLevel = StrToInt(fields.value(1));
    if (greyLevel < 0 || greyLevel > 255)
        return "输入的灰度值错误!";
    arguments.EmbossDirection = direction;
    arguments.EmbossGreyLevel = greyLevel;
    return {};
}

QString CheckMosaicSize(const QStringList& fields, OperationArguments& arguments)
{
    const int size = StrToInt(fields.value(0));
    if (size < 3 || size > 5)
        return "马赛克颗粒必须是3、4或5";
    arguments.MosaicSize = size;
    return {};
}
