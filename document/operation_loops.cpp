#include "document/operation_loops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Runs computeSpan(y, x0, x1, out) on the part x0..x1 of every row inside
// the region and copies the rest of the picture into the target. No result
// pixel feeds another, so the rows go top down, in address order, which the
// hardware prefetcher streams (bottom up measured twice as slow); the
// progress counts the same ticks either way.
template <class SpanFn>
void ForEachRegionSpan(OperationPass& pass, SpanFn&& computeSpan)
{
    const TBitmap& source = pass.Source;
    const TSelection& region = pass.Region;
    const int width = source.Width();
    TColor* target = pass.Target.OverwriteBits();
    const int x0 = std::max(region.SelLeft, 0);
    const int x1 = std::min(region.SelRight, width - 1);
    for (int y = 0; y < source.Height(); ++y) {
        const TColor* in = source.ScanLine(y);
        TColor* out = target + static_cast<std::size_t>(y) * width;
        if (y < region.SelTop || y > region.SelBottom || x0 > x1) {
            std::memcpy(out, in, sizeof(TColor) * width);
        } else {
            std::memcpy(out, in, sizeof(TColor) * x0);
            computeSpan(y, x0, x1, out);
            std::memcpy(out + x1 + 1, in + x1 + 1, sizeof(TColor) * (width - 1 - x1));
        }
        pass.Progress.ProgressTicks(width);
    }
}

}  // namespace

void RunSpanKernel(OperationPass& pass, const SpanKernel& kernel)
{
    const TBitmap& source = pass.Source;
    ForEachRegionSpan(pass, [&](int y, int x0, int x1, TColor* out) {
        kernel(source.ScanLine(y) + x0, out + x0, x1 - x0 + 1);
    });
}

void RunNeighbourhoodKernel(OperationPass& pass, const NeighbourhoodKernel& kernel)
{
    const TBitmap& source = pass.Source;
    const int width = source.Width();
    const int height = source.Height();
    std::vector<const TColor*> rows(kernel.Before + kernel.After + 1);
    ForEachRegionSpan(pass, [&](int y, int x0, int x1, TColor* out) {
        const bool interiorRow = y - kernel.Before >= 0 && y + kernel.After < height;
        // Columns whose window lies inside; empty on rows at the edge.
        const int inner0 = interiorRow ? std::max(x0, kernel.Before) : x1 + 1;
        const int inner1 = interiorRow ? std::min(x1, width - 1 - kernel.After) : x1;
        for (int x = x0; x <= x1 && x < inner0; ++x)
            out[x] = kernel.Border(source, x, y);
        if (inner0 <= inner1) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i] = source.ScanLine(y - kernel.Before + static_cast<int>(i));
            kernel.Interior(rows.data(), inner0, inner1, out);
        }
        for (int x = std::max(inner0, inner1 + 1); x <= x1; ++x)
            out[x] = kernel.Border(source, x, y);
    });
}

void RunOperationKernel(const ImageOperation& operation, const OperationArguments& arguments, OperationPass& pass)
{
    if (operation.Span)
        RunSpanKernel(pass, operation.Span(arguments));
    else if (operation.Neighbourhood)
        RunNeighbourhoodKernel(pass, operation.Neighbourhood(arguments));
    else if (operation.Raster)
        operation.Raster(arguments)(pass);
}
