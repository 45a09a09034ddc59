#pragma once
// Copies of a picture at a half, a quarter, an eighth... of its size, each
// pixel the rounded mean of the 2 x 2 pixels below it in the next larger
// one (an odd last column or row counted twice). A view that shows the
// picture that small paints from the copy nearest its size rather than
// sampling the whole picture at every paint. A copy is made at its first use
// and kept until the picture changes; its memory stays for the next
// picture of the same size, whose copies are then written into it.
#include <QImage>
#include <QRect>
#include <vector>

class ReducedCopies {
public:
    // The copy at 1 / 2^level of the picture, level 1 or more, made with
    // the levels between if need be.
    const QImage& Level(const QImage& picture, int level);
    // The picture changed as a whole, or is another.
    void Clear() { current_ = 0; }
    // The picture changed within the given pixels: the copies already made
    // follow it there.
    void Update(const QImage& picture, const QRect& pixels);

private:
    std::vector<QImage> levels_;   // levels_[0] is the half-size copy
    int current_ = 0;              // how many of them show the picture as it is
    const uchar* source_ = nullptr;
};
