#pragma once
// Exif blocks for test photos, in either byte order: the content of an APP1
// segment whose first directory holds the entries given.
#include <QByteArray>

#include <cstdint>
#include <vector>

struct ExifEntry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
};
constexpr std::uint16_t ExifShort = 3, ExifLong = 4;
constexpr std::uint16_t ExifOrientationTag = 0x0112;

// The first directory lies `directory` bytes from the TIFF header, right
// after it unless said otherwise.
inline QByteArray ExifBlock(const std::vector<ExifEntry>& entries, bool bigEndian = false,
                            std::uint32_t directory = 8)
{
    QByteArray tiff;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff += char((v >> (8 * (bigEndian ? bytes - 1 - i : i))) & 0xFF);
    };
    tiff += bigEndian ? "MM" : "II";
    put(42, 2);
    put(directory, 4);
    tiff += QByteArray(directory - 8, '\0');
    put(std::uint32_t(entries.size()), 2);
    for (const ExifEntry& e : entries) {
        put(e.tag, 2);
        put(e.type, 2);
        put(e.count, 4);
        // A short value fills the first half of the four-byte field.
        put(e.value, e.type == ExifShort ? 2 : 4);
        if (e.type == ExifShort)
            put(0, 2);
    }
    put(0, 4);   // no second directory
    return QByteArray("Exif\0\0", 6) + tiff;
}
