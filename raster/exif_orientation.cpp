#include "raster/exif_orientation.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char ExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;   // TIFF's 16-bit unsigned integer
constexpr std::uint16_t LongType = 4;    // and its 32-bit one

// Reads the TIFF structure inside an Exif block, in its byte order. The
// caller checks with Holds that what it reads lies inside the block.
class TiffReader {
public:
    TiffReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Takes the byte order from the header; false when it is no TIFF header.
    bool ReadHeader()
    {
        if (!Holds(0, 8))
            return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            bigEndian_ = false;
        else if (data_[0] == 'M' && data_[1] == 'M')
            bigEndian_ = true;
        else
            return false;
        return Get(2, 2) == 42;
    }

    bool Holds(std::uint64_t at, std::uint64_t bytes) const { return at + bytes <= size_; }

    // The unsigned integer of `bytes` bytes at `at`.
    std::uint32_t Get(std::uint64_t at, int bytes) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | data_[at + (bigEndian_ ? i : bytes - 1 - i)];
        return value;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    bool bigEndian_ = false;
};

// How the upright picture reads the stored one: whether its rows are stored
// columns, and whether stored columns and rows are taken from the far end.
struct Reading {
    bool transposed;
    bool columnsFromRight;
    bool rowsFromBottom;
};

constexpr Reading ReadingOf[] = {
    {false, false, false},   // unused
    {false, false, false},   // 1
    {false, true, false},    // 2
    {false, true, true},     // 3
    {false, false, true},    // 4
    {true, false, false},    // 5
    {true, false, true},     // 6
    {true, true, true},      // 7
    {true, true, false},     // 8
};

}  // namespace

bool IsExifBlock(const unsigned char* block, std::size_t size)
{
    return size >= sizeof ExifHeader && std::memcmp(block, ExifHeader, sizeof ExifHeader) == 0;
}

int ExifOrientation(const unsigned char* block, std::size_t size)
{
    if (!IsExifBlock(block, size))
        return OrientationAsStored;
    TiffReader tiff(block + sizeof ExifHeader, size - sizeof ExifHeader);
    if (!tiff.ReadHeader())
        return OrientationAsStored;
    // The first directory describes the picture itself (the second one, a
    // thumbnail). One that does not fit in the block is damaged.
    const std::uint64_t directory = tiff.Get(4, 4);
    if (!tiff.Holds(directory, 2))
        return OrientationAsStored;
    const std::uint32_t entries = tiff.Get(directory, 2);
    constexpr int EntryBytes = 12;
    if (!tiff.Holds(directory + 2, std::uint64_t(entries) * EntryBytes))
        return OrientationAsStored;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = directory + 2 + EntryBytes * std::uint64_t(i);
        if (tiff.Get(entry, 2) != OrientationTag)
            continue;
        // The standard's type is SHORT; some writers use LONG.
        const std::uint32_t type = tiff.Get(entry + 2, 2);
        if ((type != ShortType && type != LongType) || tiff.Get(entry + 4, 4) != 1)
            return OrientationAsStored;
        const std::uint32_t value = tiff.Get(entry + 8, type == ShortType ? 2 : 4);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : OrientationAsStored;
    }
    return OrientationAsStored;
}

void TurnUpright(TBitmap& picture, int orientation)
{
    if (orientation <= OrientationAsStored || orientation > 8 || picture.Empty())
        return;
    const Reading reading = ReadingOf[orientation];
    const int width = picture.Width(), height = picture.Height();
    TBitmap upright;
    upright.SetSize(reading.transposed ? height : width, reading.transposed ? width : height);

    // Steps through the stored pixels for one step right and one step down
    // in the upright picture, from the stored pixel that lands top left.
    const std::ptrdiff_t nextColumn = reading.columnsFromRight ? -1 : 1;
    const std::ptrdiff_t nextRow = reading.rowsFromBottom ? -std::ptrdiff_t(width) : width;
    const std::ptrdiff_t stepRight = reading.transposed ? nextRow : nextColumn;
    const std::ptrdiff_t stepDown = reading.transposed ? nextColumn : nextRow;
    const TColor* topLeft = picture.Bits() + (reading.rowsFromBottom ? std::ptrdiff_t(height - 1) * width : 0)
                            + (reading.columnsFromRight ? width - 1 : 0);

    TColor* out = upright.OverwriteBits();
    const int uprightWidth = upright.Width(), uprightHeight = upright.Height();
    for (int y = 0; y < uprightHeight; ++y) {
        const TColor* from = topLeft + y * stepDown;
        TColor* row = out + std::ptrdiff_t(y) * uprightWidth;
        for (int x = 0; x < uprightWidth; ++x)
            row[x] = from[x * stepRight];
    }
    picture.Swap(upright);
}
