// Writing a 4000 x 3000 photo (decoded from a quality 90 JPEG) to a file in
// memory (/dev/shm), as BMP, as PNG at the default level and as JPEG at
// quality 90, each beside OpenCV's cv::imwrite of the same picture on one
// thread, alternately in the same run. Each is also set against its bound,
// 1.5 memcpys of the file's bytes plus the file system's own write of them:
// x_bound with that write as the program makes it, into a new file that
// replaces the old one once complete; x_bound_raw with one write(2) over
// the old file, as OpenCV writes.
#include "bench/bench_support.h"
#include "bench/jpeg_reference.h"
#include "raster/files.h"
#include "raster/picture_file.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const TBitmap& Photo()
{
    static const TBitmap& photo = [] () -> const TBitmap& {
        static TBitmap decoded;
        ReadPictureFile(bench::PhotoPath(), decoded);
        return decoded;
    }();
    return photo;
}

// The same pixels as OpenCV keeps them: B, G, R.
cv::Mat AsOpenCv(const TBitmap& picture)
{
    cv::Mat bgr(picture.Height(), picture.Width(), CV_8UC3);
    for (int y = 0; y < picture.Height(); ++y) {
        const TColor* in = picture.ScanLine(y);
        auto* out = bgr.ptr<unsigned char>(y);
        for (int x = 0; x < picture.Width(); ++x, out += 3) {
            out[0] = static_cast<unsigned char>(in[x] >> 16);
            out[1] = static_cast<unsigned char>(in[x] >> 8);
            out[2] = static_cast<unsigned char>(in[x]);
        }
    }
    return bgr;
}

// Seconds for the file system to take the bytes: a fresh file, one write.
double TimeRawWrite(const char* path, const QByteArray& bytes)
{
    return bench::SecondsOf([&] {
        const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || write(file, bytes.constData(), static_cast<std::size_t>(bytes.size())) != bytes.size())
            std::abort();
        close(file);
    });
}

double TimeMemcpy(std::size_t bytes)
{
    static std::vector<char> from, to;
    from.assign(bytes, 1);
    to.assign(bytes, 2);
    return bench::SecondsOf([&] { std::memcpy(to.data(), from.data(), bytes); });
}

void Write(benchmark::State& state, const char* extension, const PictureWriteOptions& options,
           const std::vector<int>& openCvParameters)
{
    cv::setNumThreads(1);
    const TBitmap& photo = Photo();
    const cv::Mat bgr = AsOpenCv(photo);
    const QString ours = QString("/dev/shm/quorrel-writing-ours.") + extension;
    const std::string theirs = std::string("/dev/shm/quorrel-writing-opencv.") + extension;
    const std::string raw = "/dev/shm/quorrel-writing-raw";
    std::vector<double> oursSeconds, openCvSeconds, boundSeconds, rawBoundSeconds;
    for (auto _ : state) {
        oursSeconds.push_back(bench::SecondsOf([&] { WritePictureFile(ours, photo, options); }));
        openCvSeconds.push_back(bench::SecondsOf([&] { cv::imwrite(theirs, bgr, openCvParameters); }));
        const QByteArray bytes = ReadWholeFile(ours);
        const double copies = 1.5 * TimeMemcpy(static_cast<std::size_t>(bytes.size()));
        boundSeconds.push_back(copies + bench::SecondsOf([&] { WriteWholeFile(QString::fromStdString(raw), bytes); }));
        rawBoundSeconds.push_back(copies + TimeRawWrite(raw.c_str(), bytes));
    }
    const double oursMs = bench::Median(oursSeconds) * 1e3, openCvMs = bench::Median(openCvSeconds) * 1e3;
    state.counters["ours_ms"] = oursMs;
    state.counters["opencv_ms"] = openCvMs;
    state.counters["x_opencv"] = oursMs / openCvMs;
    state.counters["x_bound"] = oursMs / (bench::Median(boundSeconds) * 1e3);
    state.counters["x_bound_raw"] = oursMs / (bench::Median(rawBoundSeconds) * 1e3);
    state.counters["ours_MB"] = ReadWholeFile(ours).size() / 1e6;
    state.counters["opencv_MB"] = QFile(QString::fromStdString(theirs)).size() / 1e6;
    QFile::remove(ours);
    QFile::remove(QString::fromStdString(theirs));
    QFile::remove(QString::fromStdString(raw));
}

void WriteBmp(benchmark::State& state) { Write(state, "bmp", {}, {}); }
void WritePngAtTheDefaultLevel(benchmark::State& state) { Write(state, "png", {}, {}); }
void WriteJpegAtQuality90(benchmark::State& state)
{
    Write(state, "jpg", {}, {cv::IMWRITE_JPEG_QUALITY, DefaultJpegQuality});
}

BENCHMARK(WriteBmp)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePngAtTheDefaultLevel)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteJpegAtQuality90)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
