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
// The photo-like picture in a document, and OpenCV matrices beside it for
// the pairs' inputs and results; made once per benchmark program.
struct PairPictures {
    PictureDocument document;
    cv::Mat source;                 // the document's shown picture
    cv::Mat result, scratch, extra; // OpenCV's outputs and intermediates
    PairPictures();
};
PairPictures& SharedPictures();

// Runs ours, OpenCV's equivalent and a memcpy alternately in every
// iteration and reports ours_ms, opencv_ms, x_opencv and x_memcpy from the
// means, and the same from the fastest run of each (best_...).
void ComparePair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& opencv);
// Runs an operation of the table on the whole of a document once.
void RunWhole(PictureDocument& document, const char* handler, const OperationArguments& arguments = {});

}  // namespace bench
