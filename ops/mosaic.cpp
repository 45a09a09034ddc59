// The mosaic: blocks of M x M pixels laid from the selection's top-left
// corner, each filled with the sixteenth of the channel sums over the 4 x 4
// window from its top-left pixel (cells outside the picture count nothing).
// A block is laid wherever its anchor, one pixel in from its top-left corner,
// lies strictly left of the selection's right edge and strictly above its
// bottom edge; it is written whole, clipped only to the picture.
#include "ops/neighbourhood.h"
#include "ops/row_byte_sums.h"
#include "ops/vectorisation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Anchors first + 1, first + 1 + M, ... that lie strictly before last.
int AnchorCount(int first, int last, int size)
{
    const int span = last - (first + 1);
    return span > 0 ? (span + size - 1) / size : 0;
}

// The column sums of a window's rows: four, or fewer at the picture's bottom.
QUORREL_VECTOR_CLONES
void AddRows(const std::uint8_t* const* rows, int rowCount, int count, std::uint16_t* sums)
{
    switch (rowCount) {
    case 4:
        AddRowBytes<4>(rows, count, sums);
        break;
    case 3:
        AddRowBytes<3>(rows, count, sums);
        break;
    case 2:
        AddRowBytes<2>(rows, count, sums);
        break;
    default:
        AddRowBytes<1>(rows, count, sums);
        break;
    }
}

// For each pixel column c, the window colour starting there: per channel the
// sixteenth of the column sums of c to c + 3 (sums holds four 16-bit channel
// sums a pixel). Every column is computed, which vectorises; the caller picks
// the block starts.
QUORREL_VECTOR_CLONES
void WindowColours(const std::uint16_t* sums, int pixels, std::uint8_t* __restrict colours)
{
    for (int e = 0; e < 4 * pixels; ++e) {
        const int sixteenth = (sums[e] + sums[e + 4] + sums[e + 8] + sums[e + 12]) >> 4;
        colours[e] = static_cast<std::uint8_t>(e % 4 == 3 ? 0 : sixteenth);
    }
}

// Each block filled with the window colour of its first column. For the
// menu's block sizes the width is known when compiling, so the stores unroll.
template <int Size>
inline void FillBlocksOf(const TColor* windows, int blocks, int size, TColor* __restrict line)
{
    const int width = Size > 0 ? Size : size;
    for (int i = 0; i < blocks; ++i)
        for (int j = 0; j < width; ++j)
            line[i * width + j] = windows[i * width];
}

void FillBlocks(const TColor* windows, int blocks, int size, TColor* line)
{
    switch (size) {
    case 3:
        return FillBlocksOf<3>(windows, blocks, size, line);
    case 4:
        return FillBlocksOf<4>(windows, blocks, size, line);
    case 5:
        return FillBlocksOf<5>(windows, blocks, size, line);
    default:
        return FillBlocksOf<0>(windows, blocks, size, line);
    }
}

class MosaicLayer {
public:
    MosaicLayer(OperationPass& pass, int size) : pass_(pass), size_(size)
    {
        const TSelection& region = pass.Region;
        width_ = pass.Source.Width();
        height_ = pass.Source.Height();
        columns_ = AnchorCount(region.SelLeft, region.SelRight, size);
        blockRows_ = AnchorCount(region.SelTop, region.SelBottom, size);
        left_ = region.SelLeft;
        right_ = std::min(left_ + columns_ * size - 1, width_ - 1);
        // The window sums reach two pixels right of the last anchor.
        const int windowColumns = (columns_ - 1) * size + 4;
        columnSums_.assign(4 * std::max(windowColumns, 0), 0);
        line_.resize(static_cast<std::size_t>(columns_) * size);
        windows_.resize(line_.size());
    }

    void Lay()
    {
        const TBitmap& source = pass_.Source;
        if (columns_ == 0 || blockRows_ == 0) {
            pass_.Target.Assign(source);
            return;
        }
        TColor* target = pass_.Target.OverwriteBits();
        const int top = pass_.Region.SelTop;
        const int bottom = std::min(top + blockRows_ * size_ - 1, height_ - 1);
        for (int y = 0; y < height_; ++y)
            if (y < top || y > bottom)
                std::memcpy(target + static_cast<std::size_t>(y) * width_, pass_.Source.ScanLine(y),
                            sizeof(TColor) * width_);
        for (int k = 0; k < blockRows_; ++k) {
            const int anchorY = top + 1 + k * size_;
            FillLine(anchorY);
            for (int y = anchorY - 1; y <= std::min(anchorY + size_ - 2, height_ - 1); ++y) {
                TColor* out = target + static_cast<std::size_t>(y) * width_;
                const TColor* in = pass_.Source.ScanLine(y);
                std::memcpy(out, in, sizeof(TColor) * left_);
                std::memcpy(out + left_, line_.data(), sizeof(TColor) * (right_ - left_ + 1));
                std::memcpy(out + right_ + 1, in + right_ + 1, sizeof(TColor) * (width_ - 1 - right_));
            }
            pass_.Progress.ProgressTicks(columns_);
        }
    }

private:
    // The block colours of one block row, each repeated across its block.
    void FillLine(int anchorY)
    {
        const std::uint8_t* rows[4];
        int rowCount = 0;
        for (int v = anchorY - 1; v <= anchorY + 2 && v < height_; ++v)
            rows[rowCount++] = reinterpret_cast<const std::uint8_t*>(pass_.Source.ScanLine(v) + left_);
        // Columns past the picture's right edge keep their sums of 0.
        const int inside = std::min(static_cast<int>(columnSums_.size()) / 4, width_ - left_);
        AddRows(rows, rowCount, 4 * inside, columnSums_.data());
        WindowColours(columnSums_.data(), (columns_ - 1) * size_ + 1, reinterpret_cast<std::uint8_t*>(windows_.data()));
        FillBlocks(windows_.data(), columns_, size_, line_.data());
    }

    OperationPass& pass_;
    int size_;
    int width_ = 0, height_ = 0;
    int columns_ = 0, blockRows_ = 0;
    int left_ = 0, right_ = 0;                // the columns the blocks cover
    std::vector<std::uint16_t> columnSums_;   // bytes summed down a window's rows
    std::vector<TColor> windows_;             // the window colour starting at each column
    std::vector<TColor> line_;                // one row of the block row, the last block whole
};

}  // namespace

RasterKernel MosaicOperation(const OperationArguments& arguments)
{
    // A block is at least one pixel, so the anchors always advance.
    const int size = std::max(arguments.MosaicSize, 1);
    return [size](OperationPass& pass) {
        OperationProgress& progress = pass.Progress;
        // One tick per block: the step shrinks with the block's area.
        progress.ProgressStep = std::max(progress.ProgressStep / (size * size), 1);
        progress.Advance();
        MosaicLayer(pass, size).Lay();
    };
}
