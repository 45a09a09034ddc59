// libFuzzer target for one picture reader, the row of the format table that
// the build names (QUORREL_FUZZ_FORMAT): any byte string either decodes or
// raises PictureError; anything else (a crash, a sanitizer report, another
// exception escaping, a call to exit) is a fault.
#include "raster/exceptions.h"
#include "raster/picture_formats.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

const PictureFormat& FuzzedFormat()
{
    for (const PictureFormat& format : PictureFormats())
        if (format.Name == QUORREL_FUZZ_FORMAT)
            return format;
    __builtin_trap();   // a target named after no format
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PictureFormat& format = FuzzedFormat();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    TBitmap picture;
    try {
        format.Read(bytes, picture);
    } catch (const PictureError&) {
    }
    return 0;
}
