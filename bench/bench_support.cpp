/*
 * Helpers for the benchmarks. They build a synthetic 4000 x 3000 picture and a document holding
 * it. They time a callable by wall clock or by this thread's processor clock, and take medians.
 * They also sum the distinct pixel memory a document holds.
 */
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <set>

namespace bench {

void MakeBigPicture(TBitmap& picture)
{
    picture.SetSize(PictureWidth, PictureHeight);
    for (int y = 0; y < PictureHeight; ++y) {
        TColor* row = picture.MutableScanLine(y);
        for (int x = 0; x < PictureWidth; ++x)
            row[x] = PackColor(x * 7 + y, x + y * 3, (x ^ y) * 5);
    }
}

PictureDocument& BigDocument()
{
    // Built on the first call; every later call returns the same document, so operations run on it
    // accumulate history.
    static std::unique_ptr<PictureDocument> document;
    if (!document) {
        TBitmap picture;
        MakeBigPicture(picture);
        document = std::make_unique<PictureDocument>();
        document->Fill(picture);
    }
    return *document;
}

double SecondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    // Run before the clock is read again, so that the run's stores count as done within the timed
    // span.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThreadSecondsOf(const std::function<void()>& run)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    run();
    benchmark::ClobberMemory();
    return now() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // {3, 1, 2, 4} sorts to {1, 2, 3, 4}, and the two middle values give (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TimeOneMemcpy()
{
    static const std::size_t count = std::size_t(PictureWidth) * PictureHeight;
    // Static, so the 48,000,000 bytes per buffer are allocated and written once, and later calls
    // time only the copy.
    static std::vector<std::uint32_t> from(count, 1), to(count, 2);
    return SecondsOf([] { std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t)); });
}

std::size_t HeldPixelBytes(const PictureDocument& document)
{
    std::set<const void*> seen;
    std::size_t bytes = 0;
    const auto count = [&](const TBitmap& raster) {
        // Rasters sharing one buffer are counted once, and a raster with a null BufferId is not
        // counted.
        if (raster.BufferId() && seen.insert(raster.BufferId()).second)
            bytes += raster.BufferBytes();
    };
    count(document.ShownBitmap());
    for (const TBitmap& slot : document.History.HistoryBitmaps)
        count(slot);
    return bytes;
}

}  // namespace bench
