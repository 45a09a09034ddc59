// The point operations and the binarisation against OpenCV on one thread, in
// one run. Before timing, each pair is run once and compared where the two
// formulas agree; a pair whose results differ is reported as an error.
#include "bench/opencv_pairs.h"
#include "ops/operation_table.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <cstring>

namespace {

using Pictures = bench::PairPictures;

OperationArguments Linear(float a, int b)
{
    OperationArguments arguments;
    arguments.LinearA = a;
    arguments.LinearB = b;
    return arguments;
}

// Runs ours on the shared picture and undoes it, so that every run starts
// from the same picture and writes the same slot.
std::function<void()> Ours(const char* handler, const OperationArguments& arguments = {})
{
    return [handler, arguments] {
        Pictures& p = bench::SharedPictures();
        bench::RunWhole(p.document, handler, arguments);
        p.document.Undo();
    };
}

// Our result of one run, as OpenCV's would be laid out.
cv::Mat OursOnce(const char* handler, const OperationArguments& arguments = {})
{
    Pictures& p = bench::SharedPictures();
    bench::RunWhole(p.document, handler, arguments);
    cv::Mat result = bench::AsMat(p.document.ShownBitmap()).clone();
    p.document.Undo();
    return result;
}

// Compares the colour bytes (not the fourth) of every pixel.
void ExpectSameColours(benchmark::State& state, const cv::Mat& ours, const cv::Mat& theirs)
{
    cv::Mat difference;
    cv::bitwise_xor(ours, theirs, difference);
    difference.setTo(0, cv::Mat(difference.size(), CV_8UC4, cv::Scalar(0, 0, 0, 255)) == 255);
    if (cv::countNonZero(difference.reshape(1)) != 0)
        state.SkipWithError("ours and OpenCV's results differ where the formulas agree");
}

// A lookup table of a channel formula: one table for every byte when the
// formula is the same for all channels (the fourth byte is not compared),
// else one per channel.
cv::Mat ChannelTable(const std::function<int(int channel, int value)>& formula, bool perChannel)
{
    cv::Mat table(1, 256, perChannel ? CV_8UC4 : CV_8UC1);
    for (int v = 0; v < 256; ++v) {
        if (perChannel)
            table.at<cv::Vec4b>(v) = cv::Vec4b(formula(0, v), formula(1, v), formula(2, v), 0);
        else
            table.at<std::uint8_t>(v) = static_cast<std::uint8_t>(formula(0, v));
    }
    return table;
}

void GreyTwice(Pictures& p)
{
    cv::cvtColor(p.source, p.scratch, cv::COLOR_RGBA2GRAY);
    cv::cvtColor(p.scratch, p.result, cv::COLOR_GRAY2RGBA);
}

void Invert(benchmark::State& state)
{
    Pictures& p = bench::SharedPictures();
    cv::bitwise_not(p.source, p.result);
    ExpectSameColours(state, OursOnce("N31"), p.result);
    bench::ComparePair(state, Ours("N31"), [&] { cv::bitwise_not(p.source, p.result); });
}

// The grey conversions back to 32 bits against OpenCV's luminance grey and
// back; OpenCV rounds its own fixed-point weights, so only the times compare.
void Grey(benchmark::State& state, const char* handler, const OperationArguments& arguments = {})
{
    Pictures& p = bench::SharedPictures();
    bench::ComparePair(state, Ours(handler, arguments), [&] { GreyTwice(p); });
}

// OpenCV rounds a x c + b where we truncate: the same for a whole factor,
// with which the results are compared.
void LinearTransform(benchmark::State& state, const char* handler, float a, int b, float wholeA)
{
    Pictures& p = bench::SharedPictures();
    p.source.convertTo(p.result, -1, wholeA, b);
    ExpectSameColours(state, OursOnce(handler, Linear(wholeA, b)), p.result);
    bench::ComparePair(state, Ours(handler, Linear(a, b)), [&, a, b] { p.source.convertTo(p.result, -1, a, b); });
}

// A channel formula against OpenCV's table lookup of the same values; the
// saturations mix the channels, which no table can, so only their times
// compare.
void TableLookup(benchmark::State& state, const char* handler, const OperationArguments& arguments,
                 const std::function<int(int, int)>& formula, bool perChannel, bool sameFormula)
{
    Pictures& p = bench::SharedPictures();
    const cv::Mat table = ChannelTable(formula, perChannel);
    if (sameFormula) {
        cv::LUT(p.source, table, p.result);
        ExpectSameColours(state, OursOnce(handler, arguments), p.result);
    }
    bench::ComparePair(state, Ours(handler, arguments), [&] { cv::LUT(p.source, table, p.result); });
}

// OpenCV's equivalent: grey, its histogram, the threshold, back to 32 bits.
void OpenCvBinarisation(const cv::Mat& source, int threshold, cv::Mat& grey, cv::Mat& result)
{
    cv::cvtColor(source, grey, cv::COLOR_RGBA2GRAY);
    cv::Mat histogram, binary;
    const int size = 256;
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    cv::calcHist(&grey, 1, nullptr, cv::Mat(), histogram, 1, &size, ranges);
    cv::threshold(grey, binary, threshold, 255, cv::THRESH_BINARY);
    cv::cvtColor(binary, result, cv::COLOR_GRAY2RGBA);
}

// The two agree on a grey picture at our threshold.
void Binarisation(benchmark::State& state)
{
    Pictures& p = bench::SharedPictures();
    GreyTwice(p);
    TBitmap grey;
    grey.SetSize(p.source.cols, p.source.rows);
    std::memcpy(grey.OverwriteBits(), p.result.data, p.result.total() * p.result.elemSize());
    PictureDocument greyDocument;
    greyDocument.Fill(grey);
    TSelection selection;
    OperationFrame frame(selection, false, nullptr);
    const int threshold = greyDocument.RunOperation(*FindOperation("N43"), {}, frame).BinaryThreshold;
    OpenCvBinarisation(bench::AsMat(grey), threshold, p.scratch, p.result);
    ExpectSameColours(state, bench::AsMat(greyDocument.ShownBitmap()), p.result);

    bench::ComparePair(state, Ours("N43"), [&] { OpenCvBinarisation(p.source, threshold, p.scratch, p.result); });
}

int Exposed(int, int value) { return value < 128 ? 255 - value : value; }
int Spread(int channel, int value)
{
    const int weights[] = {299, 587, 114};
    return std::min(255, value * 1000 / weights[channel]);
}
int Identity(int, int value) { return value; }

}  // namespace

BENCHMARK(Invert)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grey, yiq_grey, "N41")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grey, max_grey, "N10")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grey, average_grey, "N11")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grey, weighted_grey, "N12")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LinearTransform, contrast, "N14", 1.3f, -20, 2.0f)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LinearTransform, brightness, "N21", 1.0f, 40, 1.0f)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableLookup, red_saturation, "N27", OperationArguments{}, Identity, false, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableLookup, inverse_yiq, "N34", OperationArguments{}, Spread, true, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableLookup, exposure, "N39", OperationArguments{}, Exposed, false, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Binarisation)->UseManualTime()->Unit(benchmark::kMillisecond);
