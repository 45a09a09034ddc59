#include "bench/bench_support.h"

#include "platform/application.h"
#include "tools/tool_palette.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <set>
#include <vector>

namespace bench {

TForm2& BigDocument()
{
    static std::unique_ptr<TForm3> palette;
    static std::unique_ptr<TForm2> document;
    if (!document) {
        palette = std::make_unique<TForm3>();
        ToolPalette = palette.get();
        TBitmap picture;
        picture.SetSize(PictureWidth, PictureHeight);
        for (int y = 0; y < PictureHeight; ++y) {
            TColor* row = picture.MutableScanLine(y);
            for (int x = 0; x < PictureWidth; ++x)
                row[x] = PackColor(x * 7 + y, x + y * 3, (x ^ y) * 5);
        }
        document = std::make_unique<TForm2>(nullptr);
        DocumentWindows[0] = document.get();
        SlotFree[0] = 0;
        ActiveSlot = 0;
        document->LoadPicture(picture);
        document->FormActivate();
    }
    return *document;
}

double TimeOneMemcpy()
{
    static const std::size_t count = std::size_t(PictureWidth) * PictureHeight;
    static std::vector<std::uint32_t> from(count, 1), to(count, 2);
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t HeldPixelBytes(const TForm2& document)
{
    std::set<const void*> seen;
    std::size_t bytes = 0;
    const auto count = [&](const TBitmap& raster) {
        if (raster.BufferId() && seen.insert(raster.BufferId()).second)
            bytes += raster.BufferBytes();
    };
    count(document.Image1->Picture());
    for (const TBitmap& slot : document.HistoryBitmaps)
        count(slot);
    return bytes;
}

}  // namespace bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
