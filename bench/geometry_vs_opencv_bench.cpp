// The rotation by 180 degrees and the flips against OpenCV on one thread.
#include "bench/opencv_pairs.h"

#include <opencv2/core.hpp>

namespace {

using Pictures = bench::PairPictures;

// Times one handler of the program, run over the whole shared picture, against an OpenCV call
// writing into p.result; ComparePair reports both times and their ratio.
void Pair(benchmark::State& state, const char* handler, const std::function<void(Pictures&)>& opencv)
{
    Pictures& p = bench::SharedPictures();
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, handler);
            // Undoing inside the timed run puts the document back, so every iteration starts from
            // the same picture; the undo counts in our time.
            p.document.Undo();
        },
        [&] { opencv(p); });
}

void Rotate180(benchmark::State& state)
{
    Pair(state, "N1801", [](Pictures& p) { cv::rotate(p.source, p.result, cv::ROTATE_180); });
}
void FlipHorizontal(benchmark::State& state)
{
    // Flip code 1 mirrors left to right, code 0 below turns the picture upside down.
    Pair(state, "N56", [](Pictures& p) { cv::flip(p.source, p.result, 1); });
}
void FlipVertical(benchmark::State& state)
{
    Pair(state, "N57", [](Pictures& p) { cv::flip(p.source, p.result, 0); });
}

}  // namespace

BENCHMARK(Rotate180)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FlipHorizontal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FlipVertical)->UseManualTime()->Unit(benchmark::kMillisecond);
