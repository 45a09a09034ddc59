#include "ops/geometry.h"

#include "ops/vectorisation.h"

#include <algorithm>
#include <cstring>

namespace {

// out[width - 1 - i] = in[i]. A plain loop that the compiler turns into
// vector shuffles, once for AVX2 machines and once for the rest. It reads
// forward and writes backward: the other way round, reading backward, took
// 1.3 to 1.4 memcpys of a big picture here, this way 1.0 to 1.1.
QUORREL_VECTOR_CLONES
void ReverseRow(const TColor* __restrict in, TColor* __restrict out, int width)
{
    TColor* last = out + width - 1;
    for (int i = 0; i < width; ++i)
        last[-i] = in[i];
}

// Copies every source row, top to bottom, into the target row y or
// height - 1 - y, its pixels in order or reversed; each pixel is written once.
void MoveRows(OperationPass& pass, bool reverseRows, bool reverseColumns)
{
    const TBitmap& source = pass.Source;
    const int width = source.Width();
    const int height = source.Height();
    TColor* target = pass.Target.OverwriteBits();
    for (int y = 0; y < height; ++y) {
        const TColor* in = source.ScanLine(y);
        TColor* out = target + static_cast<std::size_t>(reverseRows ? height - 1 - y : y) * width;
        if (reverseColumns)
            ReverseRow(in, out, width);
        else
            std::memcpy(out, in, sizeof(TColor) * width);
        pass.Progress.ProgressTicks(width);
    }
}

}  // namespace

RasterKernel GeometryOperation(int kind)
{
    return [kind](OperationPass& pass) {
        MoveRows(pass, kind == Rotate180 || kind == FlipVertical, kind == Rotate180 || kind == FlipHorizontal);
    };
}

SpanKernel ClearSelection(const OperationArguments& arguments)
{
    const TColor colour = arguments.ClearColour & ColorMask;
    return [colour](const TColor*, TColor* out, int count) { std::fill(out, out + count, colour); };
}

RasterKernel ClearWholePicture(const OperationArguments& arguments)
{
    const TColor colour = arguments.ClearColour & ColorMask;
    return [colour](OperationPass& pass) {
        const int width = pass.Source.Width();
        const int height = pass.Source.Height();
        pass.Progress.Start(0, 0, width, height);
        TColor* target = pass.Target.OverwriteBits();
        for (int y = height - 1; y >= 0; --y) {
            std::fill(target + static_cast<std::size_t>(y) * width, target + static_cast<std::size_t>(y + 1) * width,
                      colour);
            pass.Progress.ProgressTicks(width);
        }
    };
}
