/*
 * Supplies the shared pictures and the timing loop for the benchmarks that pair a handler of the
 * program with OpenCV. SharedPictures builds one PairPictures on first use: a photo-like picture
 * filled into a document, with source an OpenCV header over the document's shown bitmap. RunWhole
 * runs a handler by name over the whole picture. ComparePair times that against the OpenCV call
 * and one memcpy in each iteration, and reports mean and best ratios as counters.
 */
#include "bench/opencv_pairs.h"

#include "ops/operation_table.h"

#include <algorithm>
#include <random>

namespace bench {

void MakePhotoLikePicture(TBitmap& picture)
{
    picture.SetSize(PictureWidth, PictureHeight);
    std::mt19937 noise(1);
    for (int y = 0; y < PictureHeight; ++y) {
        TColor* row = picture.MutableScanLine(y);
        for (int x = 0; x < PictureWidth; ++x) {
            // A disc of radius 900 centred at (1500, 1200) holds flat colours, diagonal bands fill
            // the rest, and blue is flat right of x = 3000. For example, the shade at (100, 30) is
            // (5 + 2) % 256 = 7.
            const bool inDisc = (x - 1500) * (x - 1500) + (y - 1200) * (y - 1200) < 900 * 900;
            const int shade = (x / 20 + y / 15) % 256;
            // noise() % 9 - 4 gives grain in -4..4, added to every channel; the clamps keep sums
            // such as 255 + 4 in range.
            const int grain = static_cast<int>(noise() % 9) - 4;
            const int r = inDisc ? 200 + grain : shade + grain;
            const int g = inDisc ? 60 + grain : (255 - shade) / 2 + y / 30 + grain;
            const int b = (x > 3000 ? 230 : y / 12) + grain;
            row[x] = PackColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
}

cv::Mat AsMat(const TBitmap& picture)
{
    // The Mat shares the bitmap's pixels without copying, so it is valid only while the bitmap
    // keeps that buffer, and writes through it change the bitmap.
    return cv::Mat(picture.Height(), picture.Width(), CV_8UC4, const_cast<TColor*>(picture.Bits()));
}

void ComparePair(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& opencv)
{
    double oursTotal = 0, opencvTotal = 0, memcpyTotal = 0;
    double oursBest = 1e9, opencvBest = 1e9, memcpyBest = 1e9;
    for (auto _ : state) {
        // The memcpy is timed in the same iteration, just before the pair, so that x_memcpy
        // compares both under the same machine state; only our time becomes the iteration time.
        const double copy = TimeOneMemcpy();
        const double seconds = SecondsOf(ours);
        const double theirs = SecondsOf(opencv);
        memcpyTotal += copy;
        oursTotal += seconds;
        opencvTotal += theirs;
        memcpyBest = std::min(memcpyBest, copy);
        oursBest = std::min(oursBest, seconds);
        opencvBest = std::min(opencvBest, theirs);
        state.SetIterationTime(seconds);
    }
    const double runs = double(state.iterations());
    state.counters["ours_ms"] = oursTotal / runs * 1e3;
    state.counters["opencv_ms"] = opencvTotal / runs * 1e3;
    // These ratios divide totals, which gives the same quotient as dividing the per-run means.
    state.counters["x_opencv"] = oursTotal / opencvTotal;
    state.counters["x_memcpy"] = oursTotal / memcpyTotal;
    // The fastest run of each: on a loaded machine the means carry the other
    // processes' interruptions, the fastest runs hardly any.
    state.counters["best_ours_ms"] = oursBest * 1e3;
    state.counters["best_opencv_ms"] = opencvBest * 1e3;
    state.counters["best_x_opencv"] = oursBest / opencvBest;
    state.counters["best_x_memcpy"] = oursBest / memcpyBest;
}

void RunWhole(PictureDocument& document, const char* handler, const OperationArguments& arguments)
{
    TSelection selection;
    OperationFrame frame(selection, false, nullptr);
    // FindOperation's result is dereferenced without a check, so the handler name must be in the
    // operation table.
    document.RunOperation(*FindOperation(handler), arguments, frame);
}

PairPictures::PairPictures()
{
    TBitmap picture;
    MakePhotoLikePicture(picture);
    document.Fill(picture);
    // source views the document's shown bitmap, not the local picture, which is destroyed when the
    // constructor returns.
    source = AsMat(document.ShownBitmap());
}

PairPictures& SharedPictures()
{
    // Built on the first call and shared by every benchmark of the run; C++ makes this static
    // initialisation thread-safe.
    static PairPictures pictures;
    return pictures;
}

}  // namespace bench
