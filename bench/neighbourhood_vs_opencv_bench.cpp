// The neighbourhood filters against OpenCV on one thread, in one run. Each
// pair is first checked to agree where the formulas agree: exactly inside
// the picture where both sum integers, within one level where OpenCV rounds
// a quotient that we truncate.
#include "bench/opencv_pairs.h"

#include "ops/neighbourhood.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using Pictures = bench::PairPictures;

OperationArguments UserTemplate(const TemplateCells& cells, int width)
{
    OperationArguments arguments;
    arguments.FilterTemplate = cells;
    arguments.TemplateWidth = width;
    return arguments;
}

const TemplateCells Binomial3 = {{{1, 2, 1, 0}, {2, 4, 2, 0}, {1, 2, 1, 0}, {0, 0, 0, 0}}};
const TemplateCells Weighted4 = {{{1, 2, 2, 1}, {2, 3, 3, 2}, {2, 3, 3, 2}, {1, 2, 2, 1}}};

// The template as OpenCV's kernel, each weight divided by the divisor.
cv::Mat KernelOf(const TemplateCells& cells, int width, double divisor = 1)
{
    cv::Mat kernel(width, width, CV_32F);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < width; ++j)
            kernel.at<float>(i, j) = static_cast<float>(cells[i][j] / divisor);
    return kernel;
}

// Whether ours and OpenCV's agree on the three colour channels of every
// pixel at least `margin` pixels in from the edges: OpenCV's value minus
// ours between 0 and `rounding`.
bool Agree(const TBitmap& ours, const cv::Mat& theirs, int margin, int rounding)
{
    for (int y = margin; y < ours.Height() - margin; ++y) {
        const TColor* row = ours.ScanLine(y);
        const cv::Vec4b* other = theirs.ptr<cv::Vec4b>(y);
        for (int x = margin; x < ours.Width() - margin; ++x) {
            const int mine[3] = {RedOf(row[x]), GreenOf(row[x]), BlueOf(row[x])};
            for (int c = 0; c < 3; ++c) {
                const int difference = other[x][c] - mine[c];
                if (difference < 0 || difference > rounding)
                    return false;
            }
        }
    }
    return true;
}

// Checks the pair once, then times it.
void Compare(benchmark::State& state, const char* handler, const OperationArguments& arguments,
             const std::function<void(Pictures&)>& opencv, int rounding)
{
    Pictures& p = bench::SharedPictures();
    bench::RunWhole(p.document, handler, arguments);
    opencv(p);
    const bool agree = Agree(p.document.ShownBitmap(), p.result, 2, rounding);
    p.document.Undo();
    if (!agree) {
        state.SkipWithError("the results differ");
        return;
    }
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, handler, arguments);
            p.document.Undo();
        },
        [&] { opencv(p); });
}

void Filter2D(Pictures& p, const cv::Mat& kernel, cv::Point anchor = {-1, -1}, double delta = 0)
{
    cv::filter2D(p.source, p.result, -1, kernel, anchor, delta, cv::BORDER_REPLICATE);
}

void EdgeFindingVsFilter2D(benchmark::State& state)
{
    const cv::Mat kernel = KernelOf(EdgeFindingTemplate(), 3, 5);
    Compare(state, "N22", {}, [&](Pictures& p) { Filter2D(p, kernel); }, 1);
}

void Laplacian1VsFilter2D(benchmark::State& state)
{
    const cv::Mat kernel = KernelOf(LaplacianTemplate(1), 3);
    Compare(state, "N25", UserTemplate(LaplacianTemplate(1), 3), [&](Pictures& p) { Filter2D(p, kernel); }, 0);
}

void EmbossVsFilter2D(benchmark::State& state)
{
    const cv::Mat kernel = KernelOf(EmbossTemplate(1), 3);
    Compare(state, "N37", {}, [&](Pictures& p) { Filter2D(p, kernel, {-1, -1}, 128); }, 0);
}

void UserTemplate3x3VsFilter2D(benchmark::State& state)
{
    const cv::Mat kernel = KernelOf(Binomial3, 3, 9);
    Compare(state, "N20", UserTemplate(Binomial3, 3), [&](Pictures& p) { Filter2D(p, kernel); }, 1);
}

void UserTemplate4x4VsFilter2D(benchmark::State& state)
{
    // Our window of width 4 runs from x - 1 to x + 2: OpenCV's anchor (1, 1).
    const cv::Mat kernel = KernelOf(Weighted4, 4, 16);
    Compare(state, "N20", UserTemplate(Weighted4, 4), [&](Pictures& p) { Filter2D(p, kernel, {1, 1}); }, 1);
}

void SofteningVsBlur(benchmark::State& state)
{
    Compare(state, "N42", {}, [](Pictures& p) { cv::blur(p.source, p.result, {4, 4}, {1, 1}, cv::BORDER_REPLICATE); },
            1);
}

// The mosaic's 4 x 4 window differs from an area average of the block, so
// this pair is timed only.
void MosaicVsResize(benchmark::State& state)
{
    Pictures& p = bench::SharedPictures();
    OperationArguments arguments;
    arguments.MosaicSize = 3;
    bench::ComparePair(
        state,
        [&] {
            bench::RunWhole(p.document, "N38", arguments);
            p.document.Undo();
        },
        [&] {
            cv::resize(p.source, p.scratch, {p.source.cols / 3, p.source.rows / 3}, 0, 0, cv::INTER_AREA);
            cv::resize(p.scratch, p.result, p.source.size(), 0, 0, cv::INTER_NEAREST);
        });
}

}  // namespace

BENCHMARK(EdgeFindingVsFilter2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Laplacian1VsFilter2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EmbossVsFilter2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UserTemplate3x3VsFilter2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UserTemplate4x4VsFilter2D)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SofteningVsBlur)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MosaicVsResize)->UseManualTime()->Unit(benchmark::kMillisecond);
