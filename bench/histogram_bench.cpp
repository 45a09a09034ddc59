// The four histograms (grey, red, green, blue) of a 4000 x 3000 picture,
// 12 megapixels, against one memcpy of the same 48 MB in the same run; and
// the grey levels alone, the part of the work that reads the picture.
#include "bench/bench_support.h"
#include "ops/binarisation.h"
#include "ops/histogram.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Each iteration also times one memcpy, so that the ratio compares the two
// under the same conditions of the run; both in this thread's processor
// time, which the other programs of a shared machine stretch less.
void RunAgainstMemcpy(benchmark::State& state, const std::function<void(const TBitmap&)>& work)
{
    const TBitmap& picture = bench::BigDocument().ShownBitmap();
    const std::size_t count = std::size_t(bench::PictureWidth) * bench::PictureHeight;
    std::vector<std::uint32_t> copy(count);
    std::vector<double> times, copies;
    for (auto _ : state) {
        copies.push_back(bench::ThreadSecondsOf(
            [&] { std::memcpy(copy.data(), picture.Bits(), count * sizeof(std::uint32_t)); }));
        const double seconds = bench::ThreadSecondsOf([&] { work(picture); });
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    const double median = bench::Median(times), memcpyMedian = bench::Median(copies);
    state.counters["ms"] = median * 1e3;
    state.counters["memcpy_ms"] = memcpyMedian * 1e3;
    state.counters["x_memcpy"] = median / memcpyMedian;
    state.counters["best_x_memcpy"] = *std::min_element(times.begin(), times.end())
                                      / *std::min_element(copies.begin(), copies.end());
}

void FourHistograms(benchmark::State& state)
{
    RunAgainstMemcpy(state, [](const TBitmap& picture) {
        const ChannelHistograms counts =
            CountChannelLevels(picture, {0, 0, picture.Width() - 1, picture.Height() - 1});
        benchmark::DoNotOptimize(counts);
    });
}

void GreyLevelsAlone(benchmark::State& state)
{
    std::vector<std::uint8_t> levels(bench::PictureWidth);
    RunAgainstMemcpy(state, [&](const TBitmap& picture) {
        for (int y = 0; y < picture.Height(); ++y)
            GreyLevelRow(picture.ScanLine(y), levels.data(), picture.Width());
        benchmark::DoNotOptimize(levels.data());
    });
}

}  // namespace

BENCHMARK(FourHistograms)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(GreyLevelsAlone)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
