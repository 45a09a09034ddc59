// Opening a 4000 x 3000 JPEG and showing it, as the Open command does,
// against libjpeg-turbo decoding the same file on its own.
#include "bench/jpeg_reference.h"
#include "core/document_window.h"
#include "core/picture_sources.h"
#include "platform/message_box.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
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
    const QString& path = bench::PhotoPath();
    const QByteArray localPath = QFile::encodeName(path);
    const MessageBoxHook previousHook = SetMessageBoxHook([](const MessageBoxCall&) { return IDNO; });
    TForm1 mainWindow;
    mainWindow.show();
    QCoreApplication::processEvents();

    double libjpegTotal = 0, heapTotal = 0, decodeTotal = 0, windowTotal = 0, showTotal = 0;
    for (auto _ : state) {
        libjpegTotal += TimeLibjpegDecode(localPath, bench::DecodeTarget::PixelBuffer);
        heapTotal += TimeLibjpegDecode(localPath, bench::DecodeTarget::PlainHeap);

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
