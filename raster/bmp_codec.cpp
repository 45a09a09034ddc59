#include "raster/bmp_codec.h"

#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_limits.h"
#include "raster/three_byte_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// The decoder is our own rather than Qt's BMP reader: Qt returns a partial
// picture with undefined rows for a truncated file and reports no error, it
// needs a full extra QImage per picture, and its allocation limit would have
// to be raised. Parsing everything here lets every damaged file be refused
// with a clear message before or during decoding.

namespace {

constexpr int FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;         // OS/2 1.x: 16-bit sizes, 3-byte palette
constexpr std::uint32_t InfoHeaderSize = 40;

enum Compression : std::uint32_t {
    CompressionNone = 0,
    CompressionRle8 = 1,
    CompressionRle4 = 2,
    CompressionBitFields = 3,
    CompressionAlphaBitFields = 6,
};

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

using Messages::BmpPart;

[[noreturn]] void Truncated(BmpPart missing) { throw PictureError(Messages::BmpTruncated(missing)); }

bool IsKnownHeaderSize(std::uint32_t size)
{
    // Core (12), OS/2 2.x (16 and 64), info (40), info with masks (52, 56),
    // version 4 (108) and version 5 (124).
    switch (size) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

// One colour channel of a bit-field pixel: where it sits and how to widen it
// to 8 bits.
struct Channel {
    int shift = 0;
    std::uint32_t max = 0;   // largest value after shifting; 0 for an absent channel
    std::uint32_t mask = 0;

    static Channel FromMask(std::uint32_t mask, int pixelBits)
    {
        Channel c;
        if (mask == 0)
            return c;
        if (pixelBits < 32 && (mask >> pixelBits) != 0)
            throw PictureError(Messages::BmpMaskTooWide(mask, pixelBits));
        while (((mask >> c.shift) & 1u) == 0)
            ++c.shift;
        const std::uint32_t value = mask >> c.shift;
        if ((value & (value + 1)) != 0)   // not one contiguous run of bits
            throw PictureError(Messages::BmpMaskNotContiguous(mask));
        c.max = value;
        c.mask = mask;
        return c;
    }

    // The channel of pixel p scaled to 0..255, rounded to nearest.
    std::uint32_t Of(std::uint32_t p) const
    {
        if (max == 0)
            return 0;
        const std::uint64_t v = (p & mask) >> shift;
        return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
    }
    bool IsByte() const { return max == 0xFF; }
};

struct BmpInfo {
    std::int64_t width = 0;
    std::int64_t height = 0;     // always positive; see topDown
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = CompressionNone;
    qsizetype pixelOffset = 0;
    Channel red, green, blue;
    std::array<TColor, 256> palette{};   // indices past the file's palette stay black
};

BmpInfo ReadHeaders(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    if (size == 0)
        throw PictureError(Messages::BmpEmpty());
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        throw PictureError(Messages::NotABmp());
    if (size < FileHeaderSize + 4)
        Truncated(BmpPart::Header);

    BmpInfo info;
    const std::uint32_t declaredOffset = U32(bytes + 10);
    const std::uint32_t headerSize = U32(bytes + 14);
    if (!IsKnownHeaderSize(headerSize))
        throw PictureError(Messages::UnsupportedBmpHeaderSize(headerSize));
    if (size < FileHeaderSize + static_cast<qsizetype>(headerSize))
        Truncated(BmpPart::Header);
    const unsigned char* h = bytes + FileHeaderSize;
    const bool core = headerSize == CoreHeaderSize;
    const bool os2v2 = headerSize == 16 || headerSize == 64;

    std::int64_t height;
    std::uint32_t colorsUsed = 0;
    if (core) {
        info.width = U16(h + 4);
        height = U16(h + 6);
        info.bitCount = U16(h + 10);
    } else {
        info.width = I32(h + 4);
        height = I32(h + 8);
        info.bitCount = U16(h + 14);
        if (headerSize >= InfoHeaderSize) {
            info.compression = U32(h + 16);
            colorsUsed = U32(h + 32);
        }
    }
    info.topDown = height < 0;
    info.height = height < 0 ? -height : height;
    // Refuse absurd sizes before anything is allocated for the pixels.
    CheckPictureSize(info.width, info.height);

    switch (info.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        throw PictureError(Messages::UnsupportedBmpBitCount(info.bitCount));
    }

    const bool bitFields = !os2v2 && (info.compression == CompressionBitFields
                                      || info.compression == CompressionAlphaBitFields);
    if (info.compression != CompressionNone && info.compression != CompressionRle8
        && info.compression != CompressionRle4 && !bitFields)
        throw PictureError(Messages::UnsupportedBmpCompression(info.compression));
    if ((info.compression == CompressionRle8 && info.bitCount != 8)
        || (info.compression == CompressionRle4 && info.bitCount != 4))
        throw PictureError(Messages::BmpCompressionMismatch(info.compression, info.bitCount));
    if (bitFields && info.bitCount != 16 && info.bitCount != 32)
        throw PictureError(Messages::BmpBitFieldsNeedMoreBits(info.bitCount));

    // Colour masks follow a 40-byte header; larger headers hold them inside.
    qsizetype position = FileHeaderSize + headerSize;
    if (bitFields) {
        const unsigned char* m;
        if (headerSize == InfoHeaderSize) {
            const qsizetype maskBytes = info.compression == CompressionAlphaBitFields ? 16 : 12;
            if (size < position + maskBytes)
                Truncated(BmpPart::Header);
            m = bytes + position;
            position += maskBytes;
        } else {
            m = h + InfoHeaderSize;
        }
        info.red = Channel::FromMask(U32(m), info.bitCount);
        info.green = Channel::FromMask(U32(m + 4), info.bitCount);
        info.blue = Channel::FromMask(U32(m + 8), info.bitCount);
        const std::uint32_t r = info.red.mask, g = info.green.mask, b = info.blue.mask;
        if ((r | g | b) == 0)
            throw PictureError(Messages::BmpNoMasks());
        if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0)
            throw PictureError(Messages::BmpMasksOverlap());
    } else if (info.bitCount == 16) {
        info.red = Channel::FromMask(0x7C00, 16);
        info.green = Channel::FromMask(0x03E0, 16);
        info.blue = Channel::FromMask(0x001F, 16);
    } else if (info.bitCount == 32) {
        info.red = Channel::FromMask(0xFF0000, 32);
        info.green = Channel::FromMask(0x00FF00, 32);
        info.blue = Channel::FromMask(0x0000FF, 32);
    }

    // Pixel data: where the file header says; a zero offset (written by some
    // careless programs) means right after the palette.
    qsizetype paletteEnd = position;
    int paletteCount = 0;
    const int entryBytes = core ? 3 : 4;
    if (info.bitCount <= 8) {
        const int maxColors = 1 << info.bitCount;
        paletteCount = colorsUsed == 0 || colorsUsed > static_cast<std::uint32_t>(maxColors)
                           ? maxColors
                           : static_cast<int>(colorsUsed);
        paletteEnd = position + static_cast<qsizetype>(paletteCount) * entryBytes;
    }
    if (declaredOffset == 0) {
        info.pixelOffset = paletteEnd;
    } else {
        if (declaredOffset < static_cast<std::uint32_t>(position))
            throw PictureError(Messages::BmpInvalidPixelOffset(declaredOffset));
        info.pixelOffset = declaredOffset;
        // A palette that runs into the pixels is shorter than declared.
        if (paletteEnd > info.pixelOffset) {
            paletteCount = static_cast<int>((info.pixelOffset - position) / entryBytes);
            paletteEnd = position + static_cast<qsizetype>(paletteCount) * entryBytes;
        }
    }
    if (paletteEnd > size)
        Truncated(BmpPart::Palette);
    if (info.pixelOffset > size)
        Truncated(BmpPart::Pixels);
    for (int i = 0; i < paletteCount; ++i) {
        const unsigned char* e = bytes + position + static_cast<qsizetype>(i) * entryBytes;
        info.palette[i] = PackColor(e[2], e[1], e[0]);   // stored B, G, R
    }
    return info;
}

// Uncompressed rows: every size was checked against the file first, so the
// loops below cannot fail.
void DecodeRows(const QByteArray& data, const BmpInfo& info, TBitmap& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::int64_t rowBits = info.width * info.bitCount;
    const std::int64_t stride = (rowBits + 31) / 32 * 4;
    const std::int64_t rowBytes = (rowBits + 7) / 8;
    // The last row's padding may be missing at the end of the file.
    if (info.pixelOffset + stride * (info.height - 1) + rowBytes > data.size())
        Truncated(BmpPart::Pixels);

    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    out.SetSize(width, height);
    TColor* pixels = out.OverwriteBits();

    // 16-bit pixels go through a table of all 65536 values.
    std::vector<TColor> table16;
    if (info.bitCount == 16) {
        table16.resize(65536);
        for (std::uint32_t p = 0; p < 65536; ++p)
            table16[p] = PackColor(info.red.Of(p), info.green.Of(p), info.blue.Of(p));
    }
    const bool bytes32 = info.bitCount == 32 && info.red.IsByte() && info.green.IsByte() && info.blue.IsByte();
    const auto& palette = info.palette;

    for (int y = 0; y < height; ++y) {
        const unsigned char* in = bytes + info.pixelOffset + stride * y;
        const int row = info.topDown ? y : height - 1 - y;
        TColor* o = pixels + static_cast<std::size_t>(row) * width;
        switch (info.bitCount) {
        case 1:
            for (int x = 0; x < width; ++x)
                o[x] = palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                o[x] = palette[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                o[x] = palette[in[x]];
            break;
        case 16:
            for (int x = 0; x < width; ++x)
                o[x] = table16[U16(in + 2 * x)];
            break;
        case 24:
            for (int x = 0; x < width; ++x, in += 3)
                o[x] = PackColor(in[2], in[1], in[0]);
            break;
        case 32:
            if (bytes32) {
                const int rs = info.red.shift, gs = info.green.shift, bs = info.blue.shift;
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t p = U32(in + 4 * x);
                    o[x] = ((p >> rs) & 0xFF) | (((p >> gs) & 0xFF) << 8) | (((p >> bs) & 0xFF) << 16);
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t p = U32(in + 4 * x);
                    o[x] = PackColor(info.red.Of(p), info.green.Of(p), info.blue.Of(p));
                }
            }
            break;
        }
    }
}

// Run-length encoded rows (8 or 4 bits per pixel). Pixels the runs skip get
// palette colour 0. Data that end before the last row is reached are a
// truncated file; a missing end-of-picture mark after the last row is not.
// Rows get their colour 0 only when the runs reach them or the picture ends,
// so that a file cut short is refused without touching the pixels of a
// picture its bytes never described.
void DecodeRle(const QByteArray& data, const BmpInfo& info, TBitmap& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype end = data.size();
    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    const bool four = info.compression == CompressionRle4;
    const auto& palette = info.palette;

    out.SetSize(width, height);
    TColor* pixels = out.OverwriteBits();
    auto rowAt = [&](std::int64_t y) {   // y in file order
        return pixels + static_cast<std::size_t>(info.topDown ? y : height - 1 - y) * width;
    };
    std::int64_t filledRows = 0;
    auto fillRowsBefore = [&](std::int64_t end) {
        for (; filledRows < std::min<std::int64_t>(end, height); ++filledRows)
            std::fill(rowAt(filledRows), rowAt(filledRows) + width, palette[0]);
    };

    qsizetype pos = info.pixelOffset;
    std::int64_t x = 0, y = 0;   // y counts rows in file order
    auto put = [&](unsigned index) {
        if (x < width && y < height) {
            fillRowsBefore(y + 1);
            rowAt(y)[x] = palette[index];
        }
        ++x;
    };

    while (y < height) {
        if (end - pos < 2) {
            if (y == height - 1 && x >= width)
                break;   // last row complete, only the end marks are missing
            Truncated(BmpPart::Pixels);
        }
        const unsigned count = bytes[pos];
        const unsigned value = bytes[pos + 1];
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        if (value == 0) {                  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {           // end of picture
            break;
        } else if (value == 2) {           // move right and down
            if (end - pos < 2)
                Truncated(BmpPart::Pixels);
            x += bytes[pos];
            y += bytes[pos + 1];
            pos += 2;
        } else {                           // literal pixels, padded to a 16-bit boundary
            const unsigned n = value;
            const qsizetype literalBytes = four ? (n + 1) / 2 : n;
            const qsizetype paddedBytes = (literalBytes + 1) & ~qsizetype(1);
            if (end - pos < literalBytes)
                Truncated(BmpPart::Pixels);
            for (unsigned i = 0; i < n; ++i)
                put(four ? ((i & 1) ? bytes[pos + i / 2] & 0xF : bytes[pos + i / 2] >> 4) : bytes[pos + i]);
            pos += std::min(paddedBytes, end - pos);
        }
    }
    fillRowsBefore(height);
}

// Bytes written to the sink at a time.
constexpr std::int64_t BandBytes = 1 << 20;

}  // namespace

void DecodeBmp(const QByteArray& data, TBitmap& target)
{
    const BmpInfo info = ReadHeaders(data);
    TBitmap decoded;
    if (info.compression == CompressionRle8 || info.compression == CompressionRle4)
        DecodeRle(data, info, decoded);
    else
        DecodeRows(data, info, decoded);
    target.Assign(decoded);
}

void EncodeBmp24(const TBitmap& source, ByteSink& sink)
{
    if (source.Empty())
        throw PictureError(Messages::NothingToSave());
    const int width = source.Width();
    const int height = source.Height();
    const std::int64_t stride = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
    const std::int64_t imageBytes = stride * height;
    const std::int64_t fileBytes = FileHeaderSize + InfoHeaderSize + imageBytes;
    if (fileBytes > 0xFFFFFFFFll)
        throw PictureError(Messages::TooLargeForBmp(width, height));

    unsigned char header[FileHeaderSize + InfoHeaderSize] = {};
    auto put16 = [](unsigned char* p, std::uint32_t v) {
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
    };
    auto put32 = [](unsigned char* p, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<unsigned char>(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, static_cast<std::uint32_t>(fileBytes));
    put32(header + 10, FileHeaderSize + InfoHeaderSize);
    unsigned char* h = header + FileHeaderSize;
    put32(h, InfoHeaderSize);
    put32(h + 4, static_cast<std::uint32_t>(width));
    put32(h + 8, static_cast<std::uint32_t>(height));   // positive: rows bottom-up
    put16(h + 12, 1);                                    // planes
    put16(h + 14, 24);
    put32(h + 16, CompressionNone);
    put32(h + 20, static_cast<std::uint32_t>(imageBytes));
    put32(h + 24, 2835);                                 // 72 dots per inch
    put32(h + 28, 2835);
    sink.Put(reinterpret_cast<const char*>(header), sizeof header);

    // The rows go out in bands through one small buffer that stays in the
    // cache, rather than through a copy of the whole file.
    const std::int64_t bandRows = std::max<std::int64_t>(1, BandBytes / stride);
    std::vector<unsigned char> band(static_cast<std::size_t>(stride * std::min<std::int64_t>(bandRows, height)));
    for (int first = 0; first < height; first += static_cast<int>(bandRows)) {
        const int rows = static_cast<int>(std::min<std::int64_t>(bandRows, height - first));
        for (int r = 0; r < rows; ++r) {
            unsigned char* o = band.data() + stride * r;
            PackThreeByteRow(source.ScanLine(height - 1 - (first + r)), width, o, ByteOrder::Bgr);
            std::fill(o + std::int64_t(width) * 3, o + stride, 0);   // padding
        }
        sink.Put(reinterpret_cast<const char*>(band.data()), static_cast<std::size_t>(stride * rows));
    }
}

QByteArray EncodeBmp24(const TBitmap& source)
{
    QByteArray file;
    ByteArraySink sink(file);
    EncodeBmp24(source, sink);
    return file;
}
