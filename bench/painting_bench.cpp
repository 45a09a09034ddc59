// Time per mouse-move event while dragging over a 4000 x 3000 picture in the
// real main window, off screen: the event goes through the picture's
// handlers, then the event loop paints what changed. Marquee, line preview
// and paste layer, at every zoom level. Then a whole repaint of the view at
// 100 %, at the views below it and fitted to the window, against the 100 %
// view's in the same run, for that picture and for a 12000 x 9000 scan.
#include "bench/bench_support.h"
#include "core/document_window.h"
#include "core/workspace.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"
#include "platform/message_box.h"
#include "shell/main_window.h"
#include "tools/clipboard.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum Drag { Marquee, LinePreview, Layer };

void Send(QWidget* target, QEvent::Type type, Qt::MouseButtons held, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The main window with one document of the big picture, made once.
TForm1& MainWindow()
{
    static TForm1* mainWindow = [] {
        SetMessageBoxHook([](const MessageBoxCall&) { return IDNO; });
        auto* window = new TForm1;
        window->resize(1280, 1000);
        window->show();
        QCoreApplication::processEvents();
        TBitmap picture;
        bench::MakeBigPicture(picture);
        TForm2* document = window->OpenPicture(picture, "big");
        document->parentWidget()->showMaximized();
        // A layer of 1000 x 800 pixels from the picture.
        CopySelection(window->Shared().Clipboard, *document, 100, 100, 1000, 800);
        QCoreApplication::processEvents();
        return window;
    }();
    return *mainWindow;
}

TForm2& BigWindow() { return *MainWindow().Shared().ActiveDocument(); }

void DragOver(benchmark::State& state, Drag drag)
{
    TForm2& window = BigWindow();
    window.SetZoomLevel(static_cast<int>(state.range(0)));
    QCoreApplication::processEvents();
    Workspace& workspace = MainWindow().Shared();
    QWidget* target = drag == Layer ? static_cast<QWidget*>(&window.PasteLayerView()) : &window.PictureView();
    if (drag == Layer) {
        PasteIntoLayer(workspace.Clipboard, window, false);
        Send(target, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 50));
    } else {
        MainWindow().Tools().Choose(drag == Marquee ? ToolSelect : ToolLine);
        Send(target, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(40, 40));
    }
    QCoreApplication::processEvents();

    double seconds = 0;
    int step = 0;
    for (auto _ : state) {
        // Back and forth over a few hundred pixels, as a hand drags.
        const int k = step++ % 200;
        const int offset = k < 100 ? k : 200 - k;
        const QPoint at = drag == Layer ? QPoint(50 + (offset % 2 ? 3 : -3), 50 + (offset % 2 ? 2 : -2))
                                        : QPoint(300 + 4 * offset, 250 + 3 * offset);
        const auto start = Clock::now();
        Send(target, QEvent::MouseMove, Qt::LeftButton, at);
        QCoreApplication::processEvents();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["ms_per_move"] = seconds / double(state.iterations()) * 1e3;

    Send(target, QEvent::MouseButtonRelease, Qt::NoButton, drag == Layer ? QPoint(50, 50) : QPoint(40, 40));
    window.HidePasteLayer();
    window.HideMarquee();
    MainWindow().Tools().Choose(ToolCursor);
    window.Document().Undo();   // the line drawn by the release
    QCoreApplication::processEvents();
}

void DragMarquee(benchmark::State& state) { DragOver(state, Marquee); }
void DragLinePreview(benchmark::State& state) { DragOver(state, LinePreview); }
void DragLayer(benchmark::State& state) { DragOver(state, Layer); }

// Milliseconds of one whole repaint of the document's view, the median of
// a few.
double RepaintMilliseconds(TForm2& window, bool pictureChanged, int repaints = 9)
{
    std::vector<double> times;
    for (int i = 0; i < repaints; ++i) {
        if (pictureChanged)
            window.PictureView().PictureChanged();
        const auto start = Clock::now();
        window.PictureView().repaint();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return bench::Median(times);
}

// Each view of the window's picture against its 100 % view: "after a
// change" is the first paint once the picture changed, which makes the
// reduced copy it paints from.
void CompareViews(benchmark::State& state, TForm2& window, const std::function<void()>& view)
{
    for (auto _ : state) {
        window.SetZoomLevel(0);
        QCoreApplication::processEvents();
        const double actualSize = RepaintMilliseconds(window, false);
        view();
        QCoreApplication::processEvents();
        const double repaint = RepaintMilliseconds(window, false);
        const double afterChange = RepaintMilliseconds(window, true, 3);
        state.SetIterationTime(repaint / 1e3);
        state.counters["view100_ms"] = actualSize;
        state.counters["repaint_ms"] = repaint;
        state.counters["after_change_ms"] = afterChange;
        state.counters["x_view100"] = repaint / actualSize;
    }
    window.SetZoomLevel(0);
}

// 50, 25 and 12.5 % of the big picture, and fitted (argument 0).
void RepaintReducedView(benchmark::State& state)
{
    TForm2& window = BigWindow();
    const int denominator = static_cast<int>(state.range(0));
    CompareViews(state, window, [&] { denominator ? window.SetReducedView(1, denominator) : window.FitToWindow(); });
}

// A 12000 x 9000 scan fitted to its window.
void RepaintFittedScan(benchmark::State& state)
{
    TBitmap scan;
    scan.SetSize(12000, 9000);
    for (int y = 0; y < scan.Height(); ++y) {
        TColor* row = scan.MutableScanLine(y);
        for (int x = 0; x < scan.Width(); ++x)
            row[x] = PackColor(x / 7 + y, x + y / 3, (x ^ y) / 5);
    }
    TForm2* window = MainWindow().OpenPicture(scan, "scan");
    window->parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    CompareViews(state, *window, [&] { window->FitToWindow(); });
    window->parentWidget()->close();
    QCoreApplication::processEvents();
}

}  // namespace

BENCHMARK(RepaintReducedView)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintFittedScan)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragMarquee)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragLinePreview)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragLayer)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
