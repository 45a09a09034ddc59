// libFuzzer target: any byte string given to the PNG decoder either decodes
// or raises PictureError; anything else (a crash, a sanitizer report, an
// escaping exception of another type) is a fault.
#include "raster/bitmap.h"
#include "raster/exceptions.h"
#include "raster/png_codec.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    TBitmap bitmap;
    try {
        DecodePng(bytes, bitmap);
    } catch (const PictureError&) {
    }
    return 0;
}
