// Whole-process time of quorrelshop-batch inverting a 4000 x 3000 JPEG into
// a BMP file, against djpeg converting the same file to BMP, alternately in
// the same run; and the cost of one more step of the command line, against
// OpenCV's nearest equivalent and a memcpy of the picture.
#include "bench/opencv_pairs.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include <sys/resource.h>

namespace {

using bench::Median;
using bench::SecondsOf;

// Processor seconds, user and system, of the children that have ended.
double ChildrenProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall and processor seconds of one run of a program.
struct RunTimes {
    double wall;
    double processor;
};

RunTimes TimesToRun(const QString& program, const QStringList& arguments)
{
    const double processorBefore = ChildrenProcessorSeconds();
    const double wall = SecondsOf([&] {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            throw std::runtime_error(("failed: " + program).toStdString());
    });
    return {wall, ChildrenProcessorSeconds() - processorBefore};
}

double SecondsToRun(const QString& program, const QStringList& arguments)
{
    return TimesToRun(program, arguments).wall;
}

void InvertJpegToBmp(benchmark::State& state)
{
    QTemporaryDir folder;
    TBitmap picture;
    bench::MakePhotoLikePicture(picture);
    const QString jpeg = folder.filePath("photo.jpg");
    picture.AsQImage().save(jpeg, "JPEG", 90);
    double ours = 0, djpeg = 0;
    for (auto _ : state) {
        const double seconds =
            SecondsToRun(QUORREL_BATCH_PATH, {jpeg, folder.filePath("ours.bmp"), "invert"});
        djpeg += SecondsToRun("djpeg", {"-bmp", "-outfile", folder.filePath("djpeg.bmp"), jpeg});
        ours += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = double(state.iterations());
    state.counters["ours_ms"] = ours / runs * 1e3;
    state.counters["djpeg_ms"] = djpeg / runs * 1e3;
    state.counters["x_djpeg"] = ours / djpeg;
}

double MedianSeconds(int runs, const std::function<void()>& run)
{
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i)
        seconds.push_back(SecondsOf(run));
    return Median(seconds);
}

// The cost of one more step: a run of 51 steps of the operation minus one of
// 11, over 40, so that starting, reading and writing drop out and the ring,
// full after ten steps, reuses its slots in both. The runs' processor time
// (user and system) is compared, not their wall time, which on a shared
// machine varies by more than forty steps take; the wall time's step is
// given beside it (wall_step_ms). Each iteration also times OpenCV's nearest
// equivalent, into a result it has written before, and a memcpy of the
// picture, five times each. The counters are the medians over the
// iterations and their ratios.
void OneMoreStep(benchmark::State& state, const char* operation, const std::function<void(bench::PairPictures&)>& opencv)
{
    // In memory where the system has such a folder: the output is written
    // safely, flushed to its disk, and a disk's flush varies by far more than
    // forty steps take.
    QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/quorrel-bench-XXXXXX" : QString());
    bench::PairPictures& pictures = bench::SharedPictures();
    const QString input = folder.filePath("photo.bmp");
    pictures.document.ShownBitmap().SaveToFile(input);
    const auto steps = [&](int count) {
        QStringList arguments{input, folder.filePath("out.bmp")};
        for (int i = 0; i < count; ++i)
            arguments << operation;
        return arguments;
    };
    opencv(pictures);
    std::vector<double> ours, oursWall, theirs, copies;
    for (auto _ : state) {
        copies.push_back(MedianSeconds(5, [] { bench::TimeOneMemcpy(); }));
        theirs.push_back(MedianSeconds(5, [&] { opencv(pictures); }));
        const RunTimes few = TimesToRun(QUORREL_BATCH_PATH, steps(11));
        const RunTimes many = TimesToRun(QUORREL_BATCH_PATH, steps(51));
        ours.push_back((many.processor - few.processor) / 40);
        oursWall.push_back((many.wall - few.wall) / 40);
        state.SetIterationTime(std::max(ours.back(), 0.0));
    }
    const double step = Median(ours), opencvStep = Median(theirs), copy = Median(copies);
    state.counters["step_ms"] = step * 1e3;
    state.counters["wall_step_ms"] = Median(oursWall) * 1e3;
    state.counters["opencv_ms"] = opencvStep * 1e3;
    state.counters["memcpy_ms"] = copy * 1e3;
    state.counters["x_opencv"] = step / opencvStep;
    state.counters["x_memcpy"] = step / copy;
}

void GreyAndBack(bench::PairPictures& p)
{
    cv::cvtColor(p.source, p.scratch, cv::COLOR_RGBA2GRAY);
    cv::cvtColor(p.scratch, p.result, cv::COLOR_GRAY2RGBA);
}

}  // namespace

BENCHMARK_CAPTURE(OneMoreStep, invert, "invert", [](bench::PairPictures& p) { cv::bitwise_not(p.source, p.result); })
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneMoreStep, yiq_grey, "yiq-grey", GreyAndBack)
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneMoreStep, rotate180, "rotate180",
                  [](bench::PairPictures& p) { cv::rotate(p.source, p.result, cv::ROTATE_180); })
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneMoreStep, flip_h, "flip-h", [](bench::PairPictures& p) { cv::flip(p.source, p.result, 1); })
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneMoreStep, flip_v, "flip-v", [](bench::PairPictures& p) { cv::flip(p.source, p.result, 0); })
    ->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

BENCHMARK(InvertJpegToBmp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    cv::setNumThreads(1);   // as ours, which runs on one thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
