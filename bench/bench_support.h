#pragma once
// Shared by the benchmarks: a big picture document without windows, the
// cost of one memcpy of the same picture, and timing a run.
#include "document/picture_document.h"

#include <functional>
#include <memory>
#include <vector>

namespace bench {

constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;

// A varied 4000 x 3000 picture.
void MakeBigPicture(TBitmap& picture);
// A document of the big picture, made once.
PictureDocument& BigDocument();
// Seconds that run takes, its writes to memory finished.
double SecondsOf(const std::function<void()>& run);
// The same in this thread's processor time, which other programs on a
// shared machine do not stretch as they stretch the wall time.
double ThreadSecondsOf(const std::function<void()>& run);
// The middle value; for an even count, the mean of the two middle ones.
double Median(std::vector<double> values);
// Seconds for one memcpy between two picture-sized buffers.
double TimeOneMemcpy();
// Bytes of distinct pixel buffers held by the shown raster and the slots.
std::size_t HeldPixelBytes(const PictureDocument& document);

}  // namespace bench
