#pragma once
// Our operations side by side with their nearest OpenCV equivalents on one
// thread, in the same process, with a memcpy of the same picture as a third
// yardstick: on a shared machine only ratios measured together hold.
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <opencv2/core.hpp>

namespace bench {

// A photo-like picture of the benchmark size: smooth shading, hard edges and
// a little noise, so that neither flat areas nor pure noise dominate.
void MakePhotoLikePicture(TBitmap& picture);
// The pixels of a raster as a four-channel matrix (bytes R, G, B, 0), sharing
// the raster's buffer.
cv::Mat AsMat(const TBitmap& picture);
// Runs ours, OpenCV's equivalent and a memcpy alternately in every
// iteration and reports ours_ms, opencv_ms, x_opencv and x_memcpy from the
// means, and the same from the fastest run of each (best_...).
void ComparePair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& opencv);
// Runs an operation of the table on the whole of a document once.
void RunWhole(PictureDocument& document, const char* handler, const OperationArguments& arguments = {});
// Limits OpenCV to one thread; call before the benchmarks run.
void UseOneOpenCvThread();

}  // namespace bench
