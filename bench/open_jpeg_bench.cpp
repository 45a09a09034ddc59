// Opening a 4000 x 3000 JPEG and showing it, as the Open command does,
// against libjpeg-turbo decoding the same file on its own.
#include "bench/bench_support.h"
#include "core/document_window.h"
#include "core/picture_sources.h"
#include "platform/message_box.h"
#include "raster/pixel_buffer.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A photo-like picture: broad smooth gradients, a fine woven texture and
// grain, so that it compresses about as well as a camera picture does.
QImage MakePhoto()
{
    QImage photo(bench::PictureWidth, bench::PictureHeight, QImage::Format_RGB32);
    std::minstd_rand random(1);
    std::uniform_int_distribution<int> grain(-10, 10);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        const double v = double(y) / photo.height();
        for (int x = 0; x < photo.width(); ++x) {
            const double u = double(x) / photo.width();
            const double texture = 12 * std::sin(x / 7.0) * std::sin(y / 11.0);
            const int luma = grain(random);
            const auto channel = [&](double smooth) {
                return std::clamp(int(smooth + texture) + luma + grain(random) / 3, 0, 255);
            };
            row[x] = qRgb(channel(140 + 70 * std::sin(3 * u + 2 * v)),
                          channel(120 + 60 * std::cos(2 * u - 3 * v)),
                          channel(100 + 80 * std::sin(4 * v + u)));
        }
    }
    return photo;
}

// The picture saved once as a quality 90 JPEG (4:2:0) in a temporary folder.
const QString& PhotoPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString name = folder.filePath("photo.jpg");
        if (!MakePhoto().save(name, "JPG", 90))
            throw std::runtime_error("cannot write the test JPEG");
        return name;
    }();
    return path;
}

// Where libjpeg alone decodes to: a PixelBuffer, as the program's rasters
// are (huge pages asked for), or a plain heap block, whose 4 KB pages are
// faulted in one by one by the first write.
enum class Target { PixelBuffer, PlainHeap };

// libjpeg-turbo on its own, used the way the program uses it: the whole file
// read into memory, decoded from there with jpeg_mem_src into a fresh RGBX
// buffer, every scanline written straight into place; then all is freed.
void DecodeWithLibjpeg(const QByteArray& fileName, Target target)
{
    std::FILE* file = std::fopen(fileName.constData(), "rb");
    if (!file)
        throw std::runtime_error("cannot open the test JPEG");
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    const std::unique_ptr<unsigned char[]> data(new unsigned char[size]);
    const std::size_t read = std::fread(data.get(), 1, size, file);
    std::fclose(file);
    if (read != std::size_t(size))
        throw std::runtime_error("cannot read the test JPEG");

    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);   // the file is known to be good
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.get(), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    const std::size_t pixelCount = std::size_t(cinfo.output_width) * cinfo.output_height;
    std::unique_ptr<unsigned char[]> heap;
    std::unique_ptr<PixelBuffer> mapped;
    unsigned char* pixels;
    if (target == Target::PlainHeap) {
        heap.reset(new unsigned char[pixelCount * 4]);
        pixels = heap.get();
    } else {
        mapped = std::make_unique<PixelBuffer>(pixelCount);
        pixels = reinterpret_cast<unsigned char*>(mapped->Data());
    }
    std::vector<JSAMPROW> rows(cinfo.output_height);
    for (JDIMENSION y = 0; y < cinfo.output_height; ++y)
        rows[y] = pixels + y * stride;
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                            cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels);
}

// Seconds for one decode with libjpeg alone.
double TimeLibjpegDecode(const QByteArray& fileName, Target target)
{
    const auto start = Clock::now();
    DecodeWithLibjpeg(fileName, target);
    return SecondsSince(start);
}

// Each iteration opens the file as the Open command does (read and decode,
// the document window, its first paint) and also decodes it with libjpeg
// alone, so that the ratios compare the two under the same state of the
// machine. x_libjpeg compares against a decode into the same kind of buffer,
// so that only the work differs; x_libjpeg_heap against a decode into a plain
// heap block, where faulting in 12 000 small pages can outweigh the decode.
// Closing the window again is not timed.
void OpenJpeg(benchmark::State& state)
{
    const QString& path = PhotoPath();
    const QByteArray localPath = QFile::encodeName(path);
    const MessageBoxHook previousHook = SetMessageBoxHook([](const MessageBoxCall&) { return IDNO; });
    TForm1 mainWindow;
    mainWindow.show();
    QCoreApplication::processEvents();

    double libjpegTotal = 0, heapTotal = 0, decodeTotal = 0, windowTotal = 0, showTotal = 0;
    for (auto _ : state) {
        libjpegTotal += TimeLibjpegDecode(localPath, Target::PixelBuffer);
        heapTotal += TimeLibjpegDecode(localPath, Target::PlainHeap);

        const auto decodeStart = Clock::now();
        TBitmap picture;
        ReadPicture(path, picture);
        const double decode = SecondsSince(decodeStart);
        const auto windowStart = Clock::now();
        TForm2* document = mainWindow.OpenPicture(picture, path);
        const double window = SecondsSince(windowStart);
        // What the event loop does next: the posted layouts, then the first
        // paint of the main window, in which TImage draws the visible part of
        // the new picture.
        const auto showStart = Clock::now();
        QCoreApplication::processEvents();
        const double show = SecondsSince(showStart);
        state.SetIterationTime(decode + window + show);
        decodeTotal += decode;
        windowTotal += window;
        showTotal += show;

        document->parentWidget()->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetMessageBoxHook(previousHook);

    const double runs = double(state.iterations());
    const double total = decodeTotal + windowTotal + showTotal;
    state.counters["ms"] = total / runs * 1e3;
    state.counters["libjpeg_ms"] = libjpegTotal / runs * 1e3;
    state.counters["x_libjpeg"] = total / libjpegTotal;
    state.counters["libjpeg_heap_ms"] = heapTotal / runs * 1e3;
    state.counters["x_libjpeg_heap"] = total / heapTotal;
    state.counters["decode_ms"] = decodeTotal / runs * 1e3;
    state.counters["window_ms"] = windowTotal / runs * 1e3;
    state.counters["show_ms"] = showTotal / runs * 1e3;
    state.counters["file_MB"] = double(QFile(path).size()) / (1 << 20);
}

}  // namespace

BENCHMARK(OpenJpeg)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);
