#include "platform/reduced_copies.h"

#include <algorithm>
#include <cstdint>

namespace {

// The rounded mean of four pixels, byte by byte: two bytes of each pixel
// at a time in 16-bit lanes, whose sums of four stay below 1024.
inline std::uint32_t MeanOfFour(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    constexpr std::uint32_t lanes = 0x00FF00FF;
    const std::uint32_t even = (a & lanes) + (b & lanes) + (c & lanes) + (d & lanes) + 0x00020002;
    const std::uint32_t odd =
        ((a >> 8) & lanes) + ((b >> 8) & lanes) + ((c >> 8) & lanes) + ((d >> 8) & lanes) + 0x00020002;
    return ((even >> 2) & lanes) | (((odd >> 2) & lanes) << 8);
}

// Writes the pixels of the half-size picture that cover the given pixels of
// the source.
void Halve(const QImage& source, QImage& half, const QRect& pixels)
{
    const QRect covered =
        QRect(QPoint(pixels.left() / 2, pixels.top() / 2), QPoint(pixels.right() / 2, pixels.bottom() / 2))
            .intersected(half.rect());
    const int lastColumn = source.width() - 1;
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        const auto* upper = reinterpret_cast<const std::uint32_t*>(source.constScanLine(2 * y));
        const auto* lower =
            reinterpret_cast<const std::uint32_t*>(source.constScanLine(std::min(2 * y + 1, source.height() - 1)));
        auto* out = reinterpret_cast<std::uint32_t*>(half.scanLine(y));
        // The columns whose right neighbour exists, without a test; then
        // an odd last column, counted twice.
        const int paired = std::min(covered.right(), source.width() / 2 - 1);
        for (int x = covered.left(); x <= paired; ++x)
            out[x] = MeanOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
        for (int x = std::max(covered.left(), paired + 1); x <= covered.right(); ++x)
            out[x] = MeanOfFour(upper[2 * x], upper[lastColumn], lower[2 * x], lower[lastColumn]);
    }
}

}  // namespace

const QImage& ReducedCopies::Level(const QImage& picture, int level)
{
    if (picture.constBits() != source_) {
        source_ = picture.constBits();
        current_ = 0;
    }
    if (int(levels_.size()) < level)
        levels_.resize(level);
    for (int k = current_; k < level; ++k) {
        const QImage& below = k == 0 ? picture : levels_[k - 1];
        const QSize size((below.width() + 1) / 2, (below.height() + 1) / 2);
        if (levels_[k].size() != size)
            levels_[k] = QImage(size, picture.format());
        Halve(below, levels_[k], below.rect());
    }
    current_ = std::max(current_, level);
    return levels_[level - 1];
}

void ReducedCopies::Update(const QImage& picture, const QRect& pixels)
{
    QRect changed = pixels.intersected(picture.rect());
    const QImage* below = &picture;
    for (int k = 0; k < current_ && !changed.isEmpty(); ++k) {
        Halve(*below, levels_[k], changed);
        changed = QRect(QPoint(changed.left() / 2, changed.top() / 2), QPoint(changed.right() / 2, changed.bottom() / 2));
        below = &levels_[k];
    }
}
