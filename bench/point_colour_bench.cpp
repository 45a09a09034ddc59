// The seven point colour operations on a 4000 x 3000 picture through the real
// operation frame, against one memcpy of the same 48 MB; and the pixel
// memory a big document holds.
#include "bench/bench_support.h"
#include "ops/operation_table.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace {

// Each iteration also times one memcpy, so that the ratio compares the two
// under the same conditions of the run (the memcpy then starts with cold
// caches, as the operation does).
void RunKind(benchmark::State& state, const char* handler)
{
    const ImageOperation& operation = *FindOperation(handler);
    PictureDocument& document = bench::BigDocument();
    const OperationArguments arguments{0.30f, 0.30f, 0.40f, 1.5f, -20};
    TSelection selection;
    double total = 0, memcpyTotal = 0, memcpyFastest = 1e9;
    for (auto _ : state) {
        const double copy = bench::TimeOneMemcpy();
        memcpyTotal += copy;
        memcpyFastest = std::min(memcpyFastest, copy);
        const auto start = std::chrono::steady_clock::now();
        OperationFrame frame(selection, false, nullptr);
        document.RunOperation(operation, arguments, frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        document.Undo();   // the next run starts from the same picture
    }
    const double runs = double(state.iterations());
    const double pixels = double(bench::PictureWidth) * bench::PictureHeight;
    state.counters["ms"] = total / runs * 1e3;
    state.counters["MPix/s"] = pixels * runs / total / 1e6;
    state.counters["memcpy_ms"] = memcpyTotal / runs * 1e3;
    state.counters["x_memcpy"] = total / memcpyTotal;
    // The stricter ratio: against the fastest memcpy of the run.
    state.counters["x_fastest_memcpy"] = total / runs / memcpyFastest;
}

void DocumentMemory(benchmark::State& state)
{
    for (auto _ : state) {
        TBitmap picture;
        picture.SetSize(bench::PictureWidth, bench::PictureHeight);
        PictureDocument document;
        document.Fill(picture);
        state.counters["bytes_after_creation"] = double(bench::HeldPixelBytes(document));
        TSelection selection;
        for (const char* handler : {"N31", "N10", "N21"}) {
            OperationFrame frame(selection, false, nullptr);
            document.RunOperation(*FindOperation(handler), OperationArguments{}, frame);
        }
        state.counters["bytes_after_3_ops"] = double(bench::HeldPixelBytes(document));
        state.counters["picture_bytes"] = double(picture.BufferBytes());
    }
}

}  // namespace

BENCHMARK_CAPTURE(RunKind, Invert, "N31")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, MaxGrey, "N10")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, AverageGrey, "N11")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, Brightness, "N21")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, YiqGrey, "N41")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, WeightedGrey, "N12")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKind, Contrast, "N14")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
