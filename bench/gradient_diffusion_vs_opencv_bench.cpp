// Gradient sharpening, neon and diffusion against OpenCV on one thread, in
// one run. Before timing, each pair whose formulas agree is checked to agree
// pixel for pixel.
#include "bench/opencv_pairs.h"

#include "ops/random_number.h"

#include <opencv2/imgproc.hpp>

namespace {

using Pictures = bench::PairPictures;

// |right - p| + |below - p| per byte, saturated: gradient sharpening with
// threshold 0 inside the picture.
void AbsoluteDifferencesAdded(Pictures& p)
{
    const cv::Rect inner(0, 0, p.source.cols - 1, p.source.rows - 1);
    cv::absdiff(p.source(inner + cv::Point(1, 0)), p.source(inner), p.scratch);
    cv::absdiff(p.source(inner + cv::Point(0, 1)), p.source(inner), p.extra);
    cv::add(p.scratch, p.extra, p.result);
}

OperationArguments Threshold(int threshold)
{
    OperationArguments arguments;
    arguments.GradientThreshold = threshold;
    return arguments;
}

bool SameInside(const cv::Mat& ours, const cv::Mat& theirs)
{
    const cv::Mat inner = ours(cv::Rect(0, 0, theirs.cols, theirs.rows));
    return cv::countNonZero(inner.reshape(1) != theirs.reshape(1)) == 0;
}

void Gradient(benchmark::State& state, const char* handler, int threshold)
{
    Pictures& p = bench::SharedPictures();
    // With threshold 0 the sharpening is OpenCV's sum inside the picture.
    bench::RunWhole(p.document, "N24", Threshold(0));
    AbsoluteDifferencesAdded(p);
    const bool agree = SameInside(bench::AsMat(p.document.ShownBitmap()), p.result);
    p.document.Undo();
    if (!agree) {
        state.SkipWithError("gradient with threshold 0 differs from absdiff + absdiff + add");
        return;
    }
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, handler, Threshold(threshold));
            p.document.Undo();
        },
        [&] { AbsoluteDifferencesAdded(p); });
}

void RobertsGradient(benchmark::State& state) { Gradient(state, "N24", 10); }
void Neon(benchmark::State& state) { Gradient(state, "N36", 0); }

// The sources of the next diffusion as a nearest-neighbour map, drawn from
// the program's generator in the diffusion's visiting order.
cv::Mat DiffusionMap(int width, int height, int degree)
{
    cv::Mat map(height, width, CV_16SC2);
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            const int sx = x + RandomNumber() % degree - degree / 2;
            const int sy = y + RandomNumber() % degree - degree / 2;
            const bool inside = sx >= 0 && sx < width && sy >= 0 && sy < height;
            map.at<cv::Vec2s>(y, x) = inside ? cv::Vec2s(sx, sy) : cv::Vec2s(x, y);
        }
    return map;
}

void Diffusion(benchmark::State& state)
{
    Pictures& p = bench::SharedPictures();
    OperationArguments arguments;
    arguments.DiffusionDegree = 5;
    RestartRandomNumber();
    const cv::Mat map = DiffusionMap(p.source.cols, p.source.rows, arguments.DiffusionDegree);
    RestartRandomNumber();
    bench::RunWhole(p.document, "N40", arguments);
    cv::remap(p.source, p.result, map, cv::Mat(), cv::INTER_NEAREST);
    const bool agree = SameInside(bench::AsMat(p.document.ShownBitmap()), p.result);
    p.document.Undo();
    if (!agree) {
        state.SkipWithError("diffusion differs from remap with the same sources");
        return;
    }
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, "N40", arguments);
            p.document.Undo();
        },
        [&] { cv::remap(p.source, p.result, map, cv::Mat(), cv::INTER_NEAREST); });
}

}  // namespace

BENCHMARK(RobertsGradient)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Neon)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Diffusion)->UseManualTime()->Unit(benchmark::kMillisecond);
