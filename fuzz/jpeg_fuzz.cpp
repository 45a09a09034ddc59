// libFuzzer target: any byte string given to the JPEG decoder either decodes
// or raises PictureError or FileError; anything else (a crash, a sanitizer
// report, an escaping exception of another type, a call to exit) is a fault.
#include "raster/exceptions.h"
#include "raster/jpeg_image.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(bytes);
    } catch (const PictureError&) {
    } catch (const FileError&) {
    }
    return 0;
}
