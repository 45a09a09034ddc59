#include "raster/tiff_codec.h"

#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/over_white.h"
#include "raster/picture_limits.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <tiffio.h>

// libtiff reads from the file's bytes in memory through the callbacks below
// and reports errors to a handler of this reading alone; it never jumps or
// exits, so the calls are made from C++ directly.

namespace {

struct TiffBytes {
    const QByteArray* data = nullptr;
    toff_t offset = 0;
    char message[300] = {};   // libtiff's first error
};

TiffBytes& BytesOf(thandle_t handle) { return *static_cast<TiffBytes*>(handle); }
toff_t SizeOf(const TiffBytes& bytes) { return static_cast<toff_t>(bytes.data->size()); }

tmsize_t ReadBytes(thandle_t handle, void* out, tmsize_t count)
{
    TiffBytes& bytes = BytesOf(handle);
    if (count < 0 || bytes.offset >= SizeOf(bytes))
        return 0;
    const toff_t available = SizeOf(bytes) - bytes.offset;
    const toff_t taken = static_cast<toff_t>(count) < available ? static_cast<toff_t>(count) : available;
    std::memcpy(out, bytes.data->constData() + bytes.offset, taken);
    bytes.offset += taken;
    return static_cast<tmsize_t>(taken);
}

tmsize_t WriteBytes(thandle_t, void*, tmsize_t) { return 0; }

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    TiffBytes& bytes = BytesOf(handle);
    const toff_t base = whence == SEEK_CUR ? bytes.offset : whence == SEEK_END ? SizeOf(bytes) : 0;
    bytes.offset = base + offset;
    return bytes.offset;
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return SizeOf(BytesOf(handle)); }

// The bytes are in memory already: libtiff reads the strips where they are.
int Map(thandle_t handle, void** base, toff_t* size)
{
    *base = const_cast<char*>(BytesOf(handle).data->constData());
    *size = SizeOf(BytesOf(handle));
    return 1;
}
void Unmap(thandle_t, void*, toff_t) {}

int RecordError(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto* bytes = static_cast<TiffBytes*>(user);
    if (!bytes->message[0])
        std::vsnprintf(bytes->message, sizeof bytes->message, format, arguments);
    return 1;   // handled: nothing is printed
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// How many decoded bytes one byte of data can give at most, by compression:
// a PackBits run of two bytes gives 128, an LZW code of 9 bits or more up
// to 4096, deflate about 1032; other schemes are given deflate's bound.
std::uint64_t MostExpansion(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_LZW: return 3641;
    default: return 1032;
    }
}

// True when every strip or tile lies inside the file and its bytes can hold
// what it declares to decode to. libtiff allocates and clears a strip's
// whole buffer before decoding it, so a file cut short, or one whose sizes
// its data cannot back, is refused before that.
bool DataBacksTheSize(TIFF* tiff, std::uint32_t height, toff_t fileSize)
{
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const bool tiled = TIFFIsTiled(tiff);
    std::uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
    const std::uint32_t stripsPerPlane = (height + rowsPerStrip - 1) / rowsPerStrip;
    const std::uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (std::uint32_t i = 0; i < pieces; ++i) {
        // Edge tiles are whole; a plane's last strip may hold fewer rows.
        const std::uint32_t rows = std::min(rowsPerStrip, height - i % stripsPerPlane * rowsPerStrip);
        const auto decoded = static_cast<std::uint64_t>(tiled ? TIFFTileSize(tiff) : TIFFVStripSize(tiff, rows));
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, i), bytes = TIFFGetStrileByteCount(tiff, i);
        if (offset > fileSize || bytes > fileSize - offset || decoded > bytes * MostExpansion(compression))
            return false;
    }
    return true;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct TiffDeleter {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

}  // namespace

void DecodeTiff(const QByteArray& data, TBitmap& target)
{
    TiffBytes bytes;
    bytes.data = &data;
    const std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), RecordError, &bytes);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, &bytes);
    // No single block larger than the largest picture's pixels.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(MaxPicturePixels * 4));
    const std::unique_ptr<TIFF, TiffDeleter> tiff(TIFFClientOpenExt("TIFF", "r", &bytes, ReadBytes, WriteBytes, Seek,
                                                                    Close, Size, Map, Unmap, options.get()));
    if (!tiff)
        throw PictureError(Messages::CannotReadTiff(bytes.message));
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckPictureSize(width, height);
    char refusal[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), refusal))
        throw PictureError(Messages::CannotReadTiff(refusal));
    if (!DataBacksTheSize(tiff.get(), height, SizeOf(bytes)))
        throw PictureError(Messages::TiffDataTooShort());
    TBitmap decoded;
    decoded.SetSize(static_cast<int>(width), static_cast<int>(height));
    // libtiff's RGBA pixels are R, G, B, A bytes, alpha premultiplied: our
    // layout once the alpha is composed away.
    TColor* pixels = decoded.OverwriteBits();
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels, ORIENTATION_TOPLEFT, 1))
        throw PictureError(Messages::CannotReadTiff(bytes.message));
    ComposePremultipliedOverWhite(pixels, static_cast<std::size_t>(width) * height);
    target.Assign(decoded);
}
