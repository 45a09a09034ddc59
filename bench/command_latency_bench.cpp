// What the user waits for: the time from choosing a menu command to the
// event loop having repainted the picture, in the real main window off
// screen, with one 4000 x 3000 document maximised. Every menu image
// operation that runs without a parameter dialog, each into a never-used
// history slot (a document just opened) and into a reused one (the ring has
// gone round); undo, redo and a jump in the history list; and Open of a
// 4000 x 3000 JPEG. Each iteration also times a memcpy of the picture, the
// operation's kernel alone and, for a never-used slot, the first writing of
// 48 MB of fresh memory, so that the ratios compare figures taken under the
// same load. Counters are medians over the iterations: ms, x_memcpy, and
// x_bound, the time over the bound that the command should stay within
// (for undo, redo and the jump the bound is one memcpy: x_memcpy).
#include "bench/bench_support.h"
#include "bench/jpeg_reference.h"
#include "core/document_window.h"
#include "core/workspace.h"
#include "document/operation_loops.h"
#include "ops/operation_table.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "platform/message_box.h"
#include "raster/pixel_buffer.h"
#include "shell/main_window.h"
#include "tools/tool_palette.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::Median;
using bench::SecondsOf;

// Iterations of every benchmark, whose medians the counters give: nine, or
// as many as QUORREL_BENCH_SAMPLES says (many, to profile the timed part).
int Samples()
{
    const int asked = qEnvironmentVariableIntValue("QUORREL_BENCH_SAMPLES");
    return asked > 0 ? asked : 9;
}

// Per-iteration figures of one benchmark, reported as medians.
class Medians {
public:
    void Add(const std::string& name, double value) { values_[name].push_back(value); }
    void Report(benchmark::State& state) const
    {
        for (const auto& [name, values] : values_)
            state.counters[name] = Median(values);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    }

private:
    std::map<std::string, std::vector<double>> values_;
};

// Notes which widgets have been painted since it last forgot.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void Forget() { painted_.clear(); }
    bool Painted(const QObject* view) const { return painted_.contains(view); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_.insert(watched);
        return false;
    }

private:
    QSet<const QObject*> painted_;
};

// The main window, its hooks and one document of the photo at a time.
class Program {
public:
    Program()
    {
        // Closing a document does not save it; the file dialog of Open
        // chooses the photo; a result dialog closes at once.
        SetMessageBoxHook([](const MessageBoxCall&) { return IDNO; });
        TFileDialog::SetHook([](TFileDialog& dialog) {
            dialog.FileName = bench::PhotoPath();
            return true;
        });
        SetShowModalHook([](QDialog&) { return int(QDialog::Accepted); });
        window_.resize(1280, 1000);
        window_.show();
        QCoreApplication::processEvents();
    }

    TForm1& Window() { return window_; }
    Workspace& Shared() { return window_.Shared(); }
    TForm2& Document() { return *window_.Shared().ActiveDocument(); }
    QAction& Item(const char* name) { return *window_.findChild<QAction*>(name); }

    // Seconds from the command to the repainted picture of the active
    // document, which the command may have opened.
    double SecondsUntilRepainted(const std::function<void()>& command)
    {
        watch_.Forget();
        const auto start = Clock::now();
        command();
        for (int round = 0;; ++round) {
            QCoreApplication::processEvents();
            TForm2* document = Shared().ActiveDocument();
            if (document && watch_.Painted(&document->PictureView()))
                break;
            if (round == 1000)
                throw std::runtime_error("the picture was not repainted");
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Closes the open document, opens the photo through the menu and
    // maximises it: a document whose history slots were never written.
    void OpenFreshDocument()
    {
        CloseDocument();
        SecondsUntilRepainted([this] { Item("N3").trigger(); });
        Document().parentWidget()->showMaximized();
        QCoreApplication::processEvents();
    }

    void CloseDocument()
    {
        if (TForm2* document = Shared().ActiveDocument()) {
            document->parentWidget()->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    TForm1 window_;
    PaintWatch watch_;
};

// Made once and never destroyed: it must not outlive the application
// object, which main destroys first.
Program& TheProgram()
{
    static Program* program = new Program;
    return *program;
}

const TSelection WholePicture{0, 0, bench::PictureWidth - 1, bench::PictureHeight - 1};

// The arguments the menu gives an operation that has no dialog.
OperationArguments MenuArguments(const Workspace& workspace)
{
    OperationArguments arguments;
    arguments.MosaicSize = workspace.MosaicSize;
    arguments.ClearColour = workspace.Drawing.BackgroundColor;
    return arguments;
}

// Seconds of an operation's kernel alone on the whole of the shown picture,
// into a raster that was written before.
double SecondsOfKernel(const ImageOperation& operation, const OperationArguments& arguments, const TBitmap& source)
{
    static TBitmap target;
    if (target.Width() != source.Width() || target.Height() != source.Height()) {
        target.SetSize(source.Width(), source.Height());
        std::fill_n(target.OverwriteBits(), std::size_t(source.Width()) * source.Height(), TColor(0));
    }
    OperationProgress progress;
    OperationPass pass{source, target, WholePicture, progress};
    return SecondsOf([&] { RunOperationKernel(operation, arguments, pass); });
}

// Seconds to get 48 MB of fresh memory as the rasters get it and write it
// once.
double SecondsOfFirstTouch()
{
    const std::size_t count = std::size_t(bench::PictureWidth) * bench::PictureHeight;
    return SecondsOf([count] {
        PixelBuffer fresh(count);
        std::fill_n(fresh.Data(), count, 0x01020304u);
        benchmark::DoNotOptimize(fresh.Data());
    });
}

// Runs a command with what the menu needs around it: the select tool with
// the whole picture selected for a command that needs a selection.
void TriggerOperation(Program& program, const ImageOperation& operation)
{
    if (operation.NeedsSelection)
        program.Item("N55").trigger();   // select all
    program.Item(operation.Handler).trigger();
    program.Window().Tools().Choose(ToolCursor);
}

// A document whose ring has gone round: ten inversions, so that every slot
// holds pixels of its own and the picture is the photo again.
void OpenWrappedDocument(Program& program)
{
    program.OpenFreshDocument();
    for (int i = 0; i < HistoryDepth; ++i)
        program.SecondsUntilRepainted([&] { program.Item("N31").trigger(); });
}

double PictureBytes() { return double(bench::PictureWidth) * bench::PictureHeight * sizeof(TColor); }

// The pictures' worth of pixels that the open document holds, with what
// else is alive besides the benchmark's own kernel target.
double DocumentPictures()
{
    return (double(PixelBytesInUse()) - PictureBytes()) / PictureBytes();
}

// A menu operation into a never-used slot (freshSlot) or a reused one. The
// bound: the kernel alone plus two memcpys of the picture, and one first
// touch of 48 MB of fresh memory for a never-used slot.
void Command(benchmark::State& state, const ImageOperation* operation, bool freshSlot)
{
    Program& program = TheProgram();
    if (!freshSlot)
        OpenWrappedDocument(program);
    Medians samples;
    for (auto _ : state) {
        if (freshSlot)
            program.OpenFreshDocument();
        const TBitmap& shown = program.Document().Document().ShownBitmap();
        const double copy = bench::TimeOneMemcpy();
        const double kernel = SecondsOfKernel(*operation, MenuArguments(program.Shared()), shown);
        const double firstTouch = freshSlot ? SecondsOfFirstTouch() : 0;
        const double seconds = program.SecondsUntilRepainted([&] { TriggerOperation(program, *operation); });
        state.SetIterationTime(seconds);
        samples.Add("ms", seconds * 1e3);
        samples.Add("memcpy_ms", copy * 1e3);
        samples.Add("kernel_ms", kernel * 1e3);
        samples.Add("x_memcpy", seconds / copy);
        samples.Add("x_bound", seconds / (kernel + 2 * copy + firstTouch));
        if (freshSlot)
            samples.Add("first_touch_ms", firstTouch * 1e3);
    }
    samples.Add("pictures_held", DocumentPictures());
    samples.Report(state);
    program.CloseDocument();
}

// Undo, redo and a jump between the oldest and newest listed states, each
// against one memcpy of the picture.
enum class HistoryStep { Undo, Redo, Jump };

void StepInHistory(benchmark::State& state, HistoryStep step)
{
    Program& program = TheProgram();
    OpenWrappedDocument(program);
    QListWidget& list = *program.Window().Palette->ListBox1;
    // Where a line of the list is on the main window, scrolled into view.
    const auto lineAt = [&](int row) {
        list.scrollToItem(list.item(row));
        QCoreApplication::processEvents();
        return list.viewport()->mapTo(&program.Window(), list.visualItemRect(list.item(row)).center());
    };
    Medians samples;
    int iteration = 0;
    for (auto _ : state) {
        // The step back or forth that the timed one undoes, untimed.
        if (step == HistoryStep::Undo && iteration > 0)
            program.SecondsUntilRepainted([&] { program.Item("N16").trigger(); });
        if (step == HistoryStep::Redo)
            program.SecondsUntilRepainted([&] { program.Item("N15").trigger(); });
        const double copy = bench::TimeOneMemcpy();
        double seconds = 0;
        switch (step) {
        case HistoryStep::Undo:
            seconds = program.SecondsUntilRepainted([&] { program.Item("N15").trigger(); });
            break;
        case HistoryStep::Redo:
            seconds = program.SecondsUntilRepainted([&] { program.Item("N16").trigger(); });
            break;
        case HistoryStep::Jump: {
            const QPoint line = lineAt(iteration % 2 ? list.count() - 1 : 0);
            seconds = program.SecondsUntilRepainted(
                [&] { QTest::mouseDClick(program.Window().windowHandle(), Qt::LeftButton, {}, line); });
            break;
        }
        }
        ++iteration;
        state.SetIterationTime(seconds);
        samples.Add("ms", seconds * 1e3);
        samples.Add("memcpy_ms", copy * 1e3);
        samples.Add("x_memcpy", seconds / copy);
    }
    samples.Report(state);
    program.CloseDocument();
}

// Open of the JPEG through the menu until its picture is painted, against
// libjpeg-turbo decoding the file alone into a raster's kind of memory.
// Bound: 1.2 x the decode plus two memcpys.
void OpenJpeg(benchmark::State& state)
{
    Program& program = TheProgram();
    const QByteArray path = QFile::encodeName(bench::PhotoPath());
    Medians samples;
    for (auto _ : state) {
        program.CloseDocument();
        const double copy = bench::TimeOneMemcpy();
        const double decode = bench::TimeLibjpegDecode(path, bench::DecodeTarget::PixelBuffer);
        const double seconds = program.SecondsUntilRepainted([&] { program.Item("N3").trigger(); });
        state.SetIterationTime(seconds);
        samples.Add("ms", seconds * 1e3);
        samples.Add("memcpy_ms", copy * 1e3);
        samples.Add("libjpeg_ms", decode * 1e3);
        samples.Add("x_memcpy", seconds / copy);
        samples.Add("x_libjpeg", seconds / decode);
        samples.Add("x_bound", seconds / (1.2 * decode + 2 * copy));
    }
    samples.Report(state);
    program.CloseDocument();
}

// 48 MB of fresh memory mapped, with huge pages asked for or refused, and
// written once, against one memcpy of the picture: how a never-used slot
// should ask for its memory.
void FreshMemory(benchmark::State& state, int advice)
{
    const std::size_t bytes = std::size_t(PictureBytes());
    const std::size_t hugePage = 2u << 20;
    Medians samples;
    for (auto _ : state) {
        const double copy = bench::TimeOneMemcpy();
        double unmap = 0;
        const double seconds = SecondsOf([&] {
            void* mapping = mmap(nullptr, bytes + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapping == MAP_FAILED)
                throw std::bad_alloc();
            auto* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapping) + hugePage - 1) &
                                                    ~std::uintptr_t(hugePage - 1));
            madvise(aligned, bytes, advice);
            std::fill_n(reinterpret_cast<std::uint32_t*>(aligned), bytes / 4, 0x01020304u);
            benchmark::DoNotOptimize(aligned);
            unmap = SecondsOf([&] { munmap(mapping, bytes + hugePage); });
        });
        state.SetIterationTime(seconds - unmap);
        samples.Add("ms", (seconds - unmap) * 1e3);
        samples.Add("unmap_ms", unmap * 1e3);
        samples.Add("x_memcpy", (seconds - unmap) / copy);
    }
    samples.Report(state);
}

// Manual time, in milliseconds, over a fixed number of iterations.
void Configure(benchmark::internal::Benchmark* benchmark, int iterations)
{
    benchmark->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
}

bool RegisterAll()
{
    Configure(benchmark::RegisterBenchmark("FreshMemory/huge_pages", FreshMemory, MADV_HUGEPAGE), 3 * Samples());
    Configure(benchmark::RegisterBenchmark("FreshMemory/small_pages", FreshMemory, MADV_NOHUGEPAGE), 3 * Samples());
    for (const bool fresh : {true, false}) {
        for (const ImageOperation& operation : ImageOperations()) {
            if (operation.Dialog != OperationDialog::None)
                continue;
            const std::string name = std::string(fresh ? "NewSlot/" : "ReusedSlot/") + operation.BatchName;
            Configure(benchmark::RegisterBenchmark(name.c_str(), Command, &operation, fresh), Samples());
        }
    }
    const std::pair<const char*, HistoryStep> steps[] = {
        {"History/undo", HistoryStep::Undo}, {"History/redo", HistoryStep::Redo}, {"History/jump", HistoryStep::Jump}};
    for (const auto& [name, step] : steps)
        Configure(benchmark::RegisterBenchmark(name, StepInHistory, step), Samples());
    Configure(benchmark::RegisterBenchmark("Open/jpeg", OpenJpeg), Samples());
    return true;
}

const bool Registered = RegisterAll();

}  // namespace
