// The main of the benchmarks against OpenCV: OpenCV on one thread, as ours.
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

int main(int argc, char** argv)
{
    cv::setNumThreads(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
