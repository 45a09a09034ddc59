// Whole-process time of quorrelshop-batch inverting a 4000 x 3000 JPEG into
// a BMP file, against djpeg converting the same file to BMP, alternately in
// the same run.
#include "bench/opencv_pairs.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>

namespace {

double SecondsToRun(const QString& program, const QStringList& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error(("failed: " + program).toStdString());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

}  // namespace

BENCHMARK(InvertJpegToBmp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
