// The point operations against OpenCV on one thread, in one run.
#include "bench/opencv_pairs.h"

#include <opencv2/core.hpp>

namespace {

struct Pictures {
    PictureDocument document;
    cv::Mat source, result;
    Pictures()
    {
        TBitmap picture;
        bench::MakePhotoLikePicture(picture);
        document.Fill(picture);
        source = bench::AsMat(document.ShownBitmap());
    }
};

Pictures& Shared()
{
    static Pictures pictures;
    return pictures;
}

void Invert(benchmark::State& state)
{
    Pictures& p = Shared();
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, "N31");
            p.document.Undo();
        },
        [&] { cv::bitwise_not(p.source, p.result); });
}

}  // namespace

BENCHMARK(Invert)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::UseOneOpenCvThread();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
