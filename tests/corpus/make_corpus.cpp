// Writes the picture corpus under the folder given on the command line: good,
// questionable and damaged BMP, JPEG, PNG, TIFF, WebP and GIF files, the picture each good
// one must open as (a PNG under reference/, written by Qt), and the table of
// expected outcomes, outcomes.tsv:
//   <file> opens <width> <height> <comparison>   (exact, or near:N for lossy
//                                                 files and alpha over white)
//   <file> refused <part of the error message, lower case>
// Run by scripts/make-corpus; the output is kept in the repository.
#include "tests/support/exif_block.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

namespace {

using Rgb = std::array<int, 3>;
using Pattern = std::function<Rgb(int x, int y)>;

// Every pixel its own colour, for the lossless formats.
Rgb Grid(int x, int y) { return {(x * 29 + y * 7) & 255, (x * 3 + y * 31) & 255, ((x ^ y) * 11) & 255}; }

// Spreads an index over the three channels with different steps, wrapping through & 255 even when
// the green term goes negative: i = 1 gives (37, 202, 108), i = 5 gives (185, 246, 216).
Rgb PaletteColour(int i) { return {(i * 37) & 255, (255 - i * 53) & 255, (i * 91 + 17) & 255}; }
// Steps one index per column and two per row, modulo the palette size: with 16 colours, (3, 1) is
// 5 and (15, 1) is 17 % 16 = 1.
int IndexAt(int x, int y, int colours) { return (x + 2 * y) % colours; }
// Palette files and their references both go through IndexAt and PaletteColour, so the expected
// picture is the palette entry each pixel's index names.
Pattern Indexed(int colours) { return [colours](int x, int y) { return PaletteColour(IndexAt(x, y, colours)); }; }

// Flat 16 x 16 blocks, which JPEG keeps within a few levels even with halved
// colour resolution (one chroma block covers a whole block).
Rgb Blocks(int x, int y)
{
    static const Rgb colours[] = {{200, 30, 40}, {20, 180, 60}, {30, 40, 220}, {250, 250, 250}, {0, 0, 0}, {128, 64, 192}};
    // Each row of blocks shifts the sequence by two: pixel (20, 20) is in block 1 + 2 = 3, the
    // white one.
    return colours[(x / 16 + 2 * (y / 16)) % 6];
}
// Blocks of one chroma and different luma, whose colour survives chroma at
// half resolution: the decoder's smooth upsampling blends chroma across block
// edges.
Rgb TintedBlocks(int x, int y)
{
    // Block number times 40, modulo 200, plus 20 keeps v in 20..180, so v + 30 stays at most 210;
    // block (1, 1) gives v = 140 and the colour (170, 140, 150).
    const int v = (x / 16 + 2 * (y / 16)) * 40 % 200 + 20;
    return {v + 30, v, v + 10};
}
Rgb GreyBlocks(int x, int y)
{
    // Diagonal bands of grey: a block sum of 0 gives 20, 1 gives 90, and 4 gives 300 % 256 = 44.
    const int v = ((x / 16 + y / 16) * 70 + 20) % 256;
    return {v, v, v};
}
// A pattern that ignores position, for one-colour pictures.
Pattern Flat(Rgb colour) { return [colour](int, int) { return colour; }; }

// One row of outcomes.tsv: a file that opens, with its size, reference pattern and tolerance, or
// one that is refused, with a fragment of the message.
struct Outcome {
    bool opens = false;
    int width = 0, height = 0;
    Pattern reference;
    int tolerance = 0;       // largest difference per channel
    std::string message;     // refused: part of the message, lower case
};

// A tolerance of 0 is written as exact in the table.
Outcome Opens(int width, int height, Pattern reference, int tolerance = 0)
{
    return {true, width, height, std::move(reference), tolerance, {}};
}
Outcome Refused(std::string message) { return {false, 0, 0, {}, 0, std::move(message)}; }

// root is the output folder; table gathers outcomes.tsv rows in the order files are added, and
// main writes it out after every Add call.
struct Corpus {
    QDir root;
    std::string table;

    void Add(const QString& file, const QByteArray& bytes, const Outcome& outcome)
    {
        const QString path = root.filePath(file);
        // Creates the subfolder the name carries, such as bmp/ or jpeg/, before writing.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        // A short write counts as a failure like a failed open: the run stops with status 1, and
        // main never gets to write the table.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        table += file.toStdString() + '\t';
        if (!outcome.opens) {
            // Refused rows carry neither size nor reference picture.
            table += "refused\t" + outcome.message + '\n';
            return;
        }
        // An opening row reads, for example, bmp/one-pixel.bmp, opens, 1, 1, exact, separated by
        // tabs; a tolerance of 4 is written near:4.
        table += "opens\t" + std::to_string(outcome.width) + '\t' + std::to_string(outcome.height) + '\t'
                 + (outcome.tolerance ? "near:" + std::to_string(outcome.tolerance) : std::string("exact")) + '\n';
        // RGB32 holds no alpha, so the reference records the colour each pixel must have after
        // alpha is dealt with, as OverWhite computes for the alpha files.
        QImage reference(outcome.width, outcome.height, QImage::Format_RGB32);
        for (int y = 0; y < outcome.height; ++y)
            for (int x = 0; x < outcome.width; ++x) {
                const Rgb c = outcome.reference(x, y);
                reference.setPixel(x, y, qRgb(c[0], c[1], c[2]));
            }
        // The reference sits under reference/ at the file's own path with .png appended, e.g.
        // reference/bmp/one-pixel.bmp.png.
        const QString referencePath = root.filePath("reference/" + file + ".png");
        QDir().mkpath(QFileInfo(referencePath).path());
        if (!reference.save(referencePath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(referencePath));
            std::exit(1);
        }
    }
};

// Little-endian, low 16 bits only: 0x1234 gives the bytes 0x34, 0x12. The array must already reach
// at + 1.
void Put16(QByteArray& b, int at, std::uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
// Little-endian: 0x11223344 gives 0x44, 0x33, 0x22, 0x11 at at..at + 3.
void Put32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// The pixel data's offset that a BMP file header gives.
int Offset(const QByteArray& b)
{
    // Bytes are cast to unsigned char before shifting, so a byte of 0x80 or more is not
    // sign-extended into the higher bits.
    return static_cast<unsigned char>(b[10]) | static_cast<unsigned char>(b[11]) << 8
           | static_cast<unsigned char>(b[12]) << 16 | static_cast<unsigned char>(b[13]) << 24;
}

// ---- BMP -------------------------------------------------------------------

struct Bmp {
    int headerSize = 40;            // 12 core, 16/64 OS/2 2.x, 40, 52, 56, 108, 124
    int width = 0, height = 0;      // height < 0: rows top-down
    int bits = 24;
    // The compression code written at offset 30: 0 none, 1 and 2 the 8- and 4-bit run-length
    // forms, 3 and 6 bit fields; only 3 and 6 make EncodeBmp write masks.
    std::uint32_t compression = 0;
    int paletteColours = -1;        // entries written; -1: all 2^bits for bits <= 8
    // Written at offset 46, and only when the header is 40 bytes or longer.
    std::uint32_t coloursUsed = 0;
    std::array<std::uint32_t, 4> masks{};   // written when compression is 3 or 6
    // The stored value of pixel (x, y): a palette index, a 16- or 32-bit word,
    // or for 24 bits the colour.
    std::function<std::uint32_t(int x, int y)> value;
    Pattern palette = Indexed(256);         // entry i is palette(i, 0)'s colour
    QByteArray rle;                         // compressed pixels, instead of value
    bool zeroOffset = false;                // pixel offset field written as 0
};

// Lays out the 14-byte file header, the info header, masks after a 40-byte header, the palette and
// then the pixels, either the rle bytes or rows built from value; the file size at offset 2 is
// patched last.
QByteArray EncodeBmp(const Bmp& b)
{
    // The 12-byte core header stores 16-bit sizes and 3-byte palette entries; every other header
    // size uses 32-bit sizes and 4-byte entries.
    const bool core = b.headerSize == 12;
    const int entryBytes = core ? 3 : 4;
    // Only depths of 8 or less get a palette: 4 bits with paletteColours -1 gives 16 entries, 24
    // bits none.
    const int colours = b.bits <= 8 ? (b.paletteColours < 0 ? 1 << b.bits : b.paletteColours) : 0;
    // Only a 40-byte header needs masks written after it; the 52-byte and longer headers have room
    // for them inside.
    const bool separateMasks = b.headerSize == 40 && (b.compression == 3 || b.compression == 6);
    // Three 4-byte masks for compression 3, four when compression 6 adds the alpha mask.
    const int maskBytes = separateMasks ? (b.compression == 6 ? 16 : 12) : 0;
    // e.g. 8 bits, a 40-byte header and 256 entries: 14 + 40 + 0 + 256 * 4 = 1078.
    const int offset = 14 + b.headerSize + maskBytes + colours * entryBytes;

    // Zero-filled, so every header field not set below, and the fourth byte of each 4-byte palette
    // entry, stays 0.
    QByteArray file(offset, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // zeroOffset changes only the stored field; the pixels still start at the computed offset.
    Put32(file, 10, b.zeroOffset ? 0 : offset);
    Put32(file, 14, b.headerSize);
    // Core headers keep 16-bit width, height, planes and bit count at 18, 20, 22 and 24.
    if (core) {
        Put16(file, 18, b.width);
        Put16(file, 20, b.height);
        Put16(file, 22, 1);
        Put16(file, 24, b.bits);
    } else {
        // A negative height goes in as its 32-bit two's-complement pattern, which marks top-down
        // rows.
        Put32(file, 18, static_cast<std::uint32_t>(b.width));
        Put32(file, 22, static_cast<std::uint32_t>(b.height));
        Put16(file, 26, 1);
        Put16(file, 28, b.bits);
        // The 16-byte header ends at offset 30, before the compression field, so it gets neither
        // compression nor colours used.
        if (b.headerSize >= 40) {
            Put32(file, 30, b.compression);
            Put32(file, 46, b.coloursUsed);
        }
        // Masks follow a 40-byte header, or sit inside a larger one at the
        // same place.
        if (b.compression == 3 || b.compression == 6) {
            // Inside a longer header, as many of the four masks as it has room for: 52 bytes gives
            // (52 - 40) / 4 = 3, 56 and 108 give 4.
            const int count = separateMasks ? maskBytes / 4 : std::min(4, (b.headerSize - 40) / 4);
            for (int i = 0; i < count; ++i)
                Put32(file, 14 + 40 + 4 * i, b.masks[i]);
        }
    }
    // Entries are stored blue, green, red, at offsets past the masks.
    for (int i = 0; i < colours; ++i) {
        // palette is a Pattern, so entry i is read as palette(i, 0).
        const Rgb c = b.palette(i, 0);
        const int at = 14 + b.headerSize + maskBytes + i * entryBytes;
        file[at] = char(c[2]);
        file[at + 1] = char(c[1]);
        file[at + 2] = char(c[0]);
    }
    // Prepared run-length bytes replace the row encoder; value is not called then.
    if (!b.rle.isEmpty()) {
        file += b.rle;
    } else {
        const int rows = std::abs(b.height);
        // Rows are padded to whole 4-byte words: 13 pixels of 4 bits are 52 bits, and (52 + 31) /
        // 32 * 4 = 8 bytes.
        const std::int64_t stride = (std::int64_t(b.width) * b.bits + 31) / 32 * 4;
        for (int r = 0; r < rows; ++r) {
            // Rows go to the file in order r; for a positive height the first row written is the
            // picture's last, y = rows - 1.
            const int y = b.height < 0 ? r : rows - 1 - r;
            QByteArray row(static_cast<qsizetype>(stride), '\0');
            for (int x = 0; x < b.width; ++x) {
                const std::uint32_t v = b.value(x, y);
                switch (b.bits) {
                // Eight pixels a byte, the leftmost in the most significant bit; values must be 0
                // or 1 or they spill into neighbours.
                case 1: row[x / 8] = char(row[x / 8] | (v << (7 - x % 8))); break;
                // Two pixels a byte, the even one in the high four bits.
                case 4: row[x / 2] = char(row[x / 2] | (v << (x % 2 ? 0 : 4))); break;
                case 8: row[x] = char(v); break;
                case 16: Put16(row, 2 * x, v); break;
                // Packed24 puts red in the low byte, so v >> 16 (blue) goes first and the bytes
                // come out blue, green, red.
                case 24: row[3 * x] = char(v >> 16); row[3 * x + 1] = char(v >> 8); row[3 * x + 2] = char(v); break;
                // Written little-endian as one word; which byte is which channel depends on how
                // value packed it and on the masks.
                case 32: Put32(row, 4 * x, v); break;
                }
            }
            file += row;
        }
    }
    // The size is known only after the pixels are appended, so the field left 0 by the zero fill
    // is set last.
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}

// Red in the low byte and blue in the third, the order EncodeBmp's 24-bit case unpacks into blue,
// green, red.
std::uint32_t Packed24(const Rgb& c) { return std::uint32_t(c[0]) | c[1] << 8 | c[2] << 16; }

// Palette and indices both come from Indexed and IndexAt for 2^bits colours, so the matching
// reference is Indexed(1 << bits).
Bmp IndexedBmp(int headerSize, int bits, int width, int height)
{
    Bmp b;
    b.headerSize = headerSize;
    b.bits = bits;
    b.width = width;
    b.height = height;
    const int colours = 1 << bits;
    b.palette = Indexed(colours);
    b.value = [colours](int x, int y) { return std::uint32_t(IndexAt(x, y, colours)); };
    return b;
}

// 24-bit pixels of Grid in the default layout, so the reference is Grid itself.
Bmp TrueColourBmp(int headerSize, int width, int height)
{
    Bmp b;
    b.headerSize = headerSize;
    b.width = width;
    b.height = height;
    b.value = [](int x, int y) { return Packed24(Grid(x, y)); };
    return b;
}

// A channel of `bits` bits widened to 8 as the decoder does, rounded.
int Widen(int v, int bits) { const int max = (1 << bits) - 1; return (v * 255 + max / 2) / max; }

// 16-bit pixels: the grid reduced to 5-5-5 or 5-6-5 bits.
Bmp Bmp16(int headerSize, bool r565, int width, int height, Pattern& reference)
{
    Bmp b;
    b.headerSize = headerSize;
    b.bits = 16;
    b.width = width;
    b.height = height;
    // 5-5-5 keeps compression 0, the plain 16-bit layout; 5-6-5 needs compression 3 and explicit
    // masks.
    const int gBits = r565 ? 6 : 5;
    if (r565) {
        b.compression = 3;
        b.masks = {0xF800, 0x07E0, 0x001F, 0};
    }
    b.value = [r565, gBits](int x, int y) {
        const Rgb c = Grid(x, y);
        // Each channel keeps its top bits: red 200 >> 3 = 25, and green keeps 6 bits in 5-6-5.
        const std::uint32_t r = c[0] >> 3, g = c[1] >> (8 - gBits), bl = c[2] >> 3;
        return r565 ? (r << 11 | g << 5 | bl) : (r << 10 | g << 5 | bl);
    };
    // The reference widens the kept bits back rather than using Grid: red 25 of 5 bits gives (25 *
    // 255 + 15) / 31 = 206, not 200.
    reference = [gBits](int x, int y) {
        const Rgb c = Grid(x, y);
        return Rgb{Widen(c[0] >> 3, 5), Widen(c[1] >> (8 - gBits), gBits), Widen(c[2] >> 3, 5)};
    };
    return b;
}

// Writes good files of each header size and depth, edge sizes and run-length files, then files
// with impossible headers and masks, each with the outcome the reader must give.
void AddBmps(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("bmp/") + name, bytes, outcome);
    };
    // Every header version and bit depth.
    for (int bits : {1, 4, 8}) {
        const std::string tail = std::to_string(bits) + "bit.bmp";
        // 13 x 7 needs row padding at every depth: 13 bits, 52 bits and 13 bytes round up to 4, 8
        // and 16 bytes.
        add(("core-" + tail).c_str(), EncodeBmp(IndexedBmp(12, bits, 13, 7)), Opens(13, 7, Indexed(1 << bits)));
        add(("info-" + tail).c_str(), EncodeBmp(IndexedBmp(40, bits, 13, 7)), Opens(13, 7, Indexed(1 << bits)));
    }
    add("core-24bit.bmp", EncodeBmp(TrueColourBmp(12, 11, 6)), Opens(11, 6, Grid));
    // A 16-byte header is written through the 32-bit branch but ends before the compression field.
    add("os2v2-short-header-24bit.bmp", EncodeBmp(TrueColourBmp(16, 11, 6)), Opens(11, 6, Grid));
    // A 64-byte header gets compression and colours used at the 40-byte positions; its other bytes
    // stay 0.
    add("os2v2-8bit.bmp", EncodeBmp(IndexedBmp(64, 8, 9, 5)), Opens(9, 5, Indexed(256)));
    add("info-24bit.bmp", EncodeBmp(TrueColourBmp(40, 11, 6)), Opens(11, 6, Grid));
    {
        // A negative height makes EncodeBmp write rows top-down; the expected picture is still
        // Grid.
        Bmp b = TrueColourBmp(40, 11, -6);
        add("info-24bit-top-down.bmp", EncodeBmp(b), Opens(11, 6, Grid));
    }
    {
        Bmp b = TrueColourBmp(124, 10, 4);
        add("v5-24bit.bmp", EncodeBmp(b), Opens(10, 4, Grid));
    }
    {
        Bmp b = TrueColourBmp(40, 10, 4);
        b.bits = 32;   // default layout: blue, green, red, unused
        // Blue in the low byte and red in the third: each pixel's bytes come out blue, green, red,
        // unused.
        b.value = [](int x, int y) { const Rgb c = Grid(x, y); return std::uint32_t(c[2] | c[1] << 8 | c[0] << 16); };
        add("info-32bit.bmp", EncodeBmp(b), Opens(10, 4, Grid));
    }
    const struct { const char* name; int headerSize; bool r565; } sixteen[] = {
        {"info-16bit-555.bmp", 40, false}, {"info-16bit-565-bitfields.bmp", 40, true},
        {"v3-52-byte-header-16bit-565.bmp", 52, true}, {"v4-16bit-565.bmp", 108, true}};
    for (const auto& s : sixteen) {
        Pattern reference;
        // Bmp16 fills reference with the widened pattern, since 16 bits cannot hold Grid exactly.
        const Bmp b = Bmp16(s.headerSize, s.r565, 9, 5, reference);
        add(s.name, EncodeBmp(b), Opens(9, 5, reference));
    }
    // 32-bit bit fields: red in the low byte, and one with 10-bit channels.
    for (int headerSize : {40, 56, 108}) {
        Bmp b = TrueColourBmp(headerSize, 8, 3);
        b.bits = 32;
        b.compression = headerSize == 56 ? 6 : 3;
        b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
        // The top byte is set to 0xFF under the fourth mask; the expected picture has no alpha.
        b.value = [](int x, int y) { return Packed24(Grid(x, y)) | 0xFF000000u; };
        add(("bitfields-rgba-" + std::to_string(headerSize) + ".bmp").c_str(), EncodeBmp(b), Opens(8, 3, Grid));
    }
    {
        Bmp b = TrueColourBmp(108, 8, 3);
        b.bits = 32;
        b.compression = 3;
        // Ten bits per channel: red in bits 20 to 29, green 10 to 19, blue 0 to 9.
        b.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0};
        b.value = [](int x, int y) {
            const Rgb c = Grid(x, y);
            // Four times the 8-bit level plus a small offset uses all ten bits: red 200 is stored
            // as 803.
            return std::uint32_t(c[0] * 4 + 3) << 20 | std::uint32_t(c[1] * 4) << 10 | std::uint32_t(c[2] * 4 + 1);
        };
        const Pattern reference = [](int x, int y) {
            const Rgb c = Grid(x, y);
            // Widen(803, 10) = (803 * 255 + 511) / 1023 = 200, but green 255 stored as 1020 comes
            // back as (1020 * 255 + 511) / 1023 = 254, which is why the reference widens instead
            // of using Grid.
            return Rgb{Widen(c[0] * 4 + 3, 10), Widen(c[1] * 4, 10), Widen(c[2] * 4 + 1, 10)};
        };
        add("bitfields-10bit-channels.bmp", EncodeBmp(b), Opens(8, 3, reference));
    }
    // Palette sizes: fewer colours than the depth allows.
    {
        Bmp b = IndexedBmp(40, 8, 12, 4);
        // 16 entries in an 8-bit file move the pixels to 14 + 40 + 16 * 4 = 118.
        b.paletteColours = 16;
        b.coloursUsed = 16;
        b.palette = Indexed(16);
        b.value = [](int x, int y) { return std::uint32_t(IndexAt(x, y, 16)); };
        add("info-8bit-16-colours.bmp", EncodeBmp(b), Opens(12, 4, Indexed(16)));
        // The same pixels and reference with the offset field 0, so only the reader's handling of
        // that field differs.
        b.zeroOffset = true;
        add("info-8bit-zero-pixel-offset.bmp", EncodeBmp(b), Opens(12, 4, Indexed(16)));
    }
    // Sizes at the edges.
    add("one-pixel.bmp", EncodeBmp(TrueColourBmp(40, 1, 1)), Opens(1, 1, Grid));
    // 65500 pixels of 3 bytes are 196500 bytes a row, already a multiple of 4.
    add("65500x1.bmp", EncodeBmp(TrueColourBmp(40, 65500, 1)), Opens(65500, 1, Grid));
    // One pixel of 1 bit still takes a padded 4-byte row, 8000 bytes for 2000 rows.
    add("1x2000.bmp", EncodeBmp(IndexedBmp(40, 1, 1, 2000)), Opens(1, 2000, Indexed(2)));

    // Run-length encoded: runs, literals with padding, a move, end marks.
    {
        // 8-bit, 6 x 3: row 0 (bottom) a run and a literal, row 1 a move of
        // two right and one down over row 1's rest, row 2 a run.
        Bmp b = IndexedBmp(40, 8, 6, 3);
        // Compression 1 with the prepared bytes; the 256-entry palette stays, so they start at
        // offset 1078.
        b.compression = 1;
        b.rle = QByteArray("\x03\x05" "\x00\x03\x07\x08\x09\x00" "\x00\x00"   // row 0: 5 5 5 7 8 9
                           "\x02\x01" "\x00\x02\x02\x01"                      // row 1: 1 1, move to (4, 2)
                           "\x02\x04" "\x00\x00" "\x00\x01", 22);             // row 2: 0 0 0 0 4 4
        // Listed top-down, so the file's first row, the bottom, is rows[2].
        const int rows[3][6] = {{0, 0, 0, 0, 4, 4}, {1, 1, 0, 0, 0, 0}, {5, 5, 5, 7, 8, 9}};   // top-down
        const Pattern reference = [rows](int x, int y) { return PaletteColour(rows[y][x]); };
        add("rle8.bmp", EncodeBmp(b), Opens(6, 3, reference));
        // The reference stays the same, because the rows before the chopped bytes already fill the
        // picture.
        b.rle.chop(4);   // no end-of-line or end-of-picture mark after the last row
        add("rle8-without-end-mark.bmp", EncodeBmp(b), Opens(6, 3, reference));
        // Runs longer than the row and a move below the picture: nothing is
        // written outside it.
        b.rle = QByteArray("\xFF\x03" "\x00\x00" "\x00\x02\x00\xFF" "\x04\x02" "\x00\x01", 12);
        // Only row 2, the top, is expected in colour 3; every other pixel keeps index 0.
        const Pattern clipped = [](int, int y) { return PaletteColour(y == 2 ? 3 : 0); };
        add("rle8-writing-outside-the-picture.bmp", EncodeBmp(b), Opens(6, 3, clipped));
        b.rle = QByteArray("\x03\x05" "\x00\x00", 4);
        // Four bytes of run-length data for a 6 x 3 picture, refused for missing pixels rather
        // than filled in.
        add("rle8-cut-short.bmp", EncodeBmp(b), Refused("缺少像素数据"));
    }
    {
        Bmp b = IndexedBmp(40, 4, 5, 2);
        b.compression = 2;
        b.rle = QByteArray("\x05\x12" "\x00\x00" "\x00\x05\x34\x56\x70\x00" "\x00\x01", 12);   // 1 2 1 2 1 / 3 4 5 6 7
        const int rows[2][5] = {{3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}};
        add("rle4.bmp", EncodeBmp(b), Opens(5, 2, [rows](int x, int y) { return PaletteColour(rows[y][x]); }));
    }

    // Impossible headers.
    auto broken = [&](const char* name, int bits, const std::function<void(QByteArray&)>& edit, const char* message) {
        // Palette depths get an 8 x 4 indexed file, other depths an 8 x 4 24-bit one, before the
        // edit patches it in place.
        QByteArray f = bits <= 8 ? EncodeBmp(IndexedBmp(40, bits, 8, 4)) : EncodeBmp(TrueColourBmp(40, 8, 4));
        edit(f);
        add(name, f, Refused(message));
    };
    // Width at 18 and height at 22, both 32-bit fields of the 40-byte header.
    broken("zero-width.bmp", 24, [](QByteArray& f) { Put32(f, 18, 0); }, "图像声明的尺寸");
    broken("zero-height.bmp", 24, [](QByteArray& f) { Put32(f, 22, 0); }, "图像声明的尺寸");
    // -8 is stored as 0xFFFFFFF8.
    broken("negative-width.bmp", 24, [](QByteArray& f) { Put32(f, 18, static_cast<std::uint32_t>(-8)); }, "图像声明的尺寸");
    // 0x80000000 is the most negative 32-bit value, whose absolute value has no 32-bit signed
    // counterpart.
    broken("most-negative-height.bmp", 24, [](QByteArray& f) { Put32(f, 22, 0x80000000u); }, "图像太大");
    // 100000 x 100000 is 10^10 pixels.
    broken("100000-squared.bmp", 24, [](QByteArray& f) { Put32(f, 18, 100000); Put32(f, 22, 100000); }, "图像太大");
    // width x 32 bits overflows a 32-bit stride.
    broken("stride-overflows-32-bits.bmp", 24, [](QByteArray& f) { Put32(f, 18, 0x40000001); Put32(f, 22, 1); Put16(f, 28, 32); },
           "图像太大");
    // 20 lies between the 16 and 40 sizes written above and is none of the sizes this encoder
    // writes.
    broken("header-size-20.bmp", 24, [](QByteArray& f) { Put32(f, 14, 20); }, "不支持文件头长度为");
    broken("bit-count-0.bmp", 24, [](QByteArray& f) { Put16(f, 28, 0); }, "不支持每像素");
    // 7 is not among the depths EncodeBmp writes: 1, 4, 8, 16, 24, 32.
    broken("bit-count-7.bmp", 24, [](QByteArray& f) { Put16(f, 28, 7); }, "不支持每像素");
    broken("compression-jpeg.bmp", 24, [](QByteArray& f) { Put32(f, 30, 4); }, "不支持压缩方式为");
    // Compression 1 is the 8-bit run-length form, so on a 4-bit file the two fields disagree.
    broken("rle8-with-4-bits.bmp", 4, [](QByteArray& f) { Put32(f, 30, 1); }, "不相容");
    // Compression 3 on 24-bit pixels.
    broken("bitfields-with-24-bits.bmp", 24, [](QByteArray& f) { Put32(f, 30, 3); }, "只有每像素16位或32位");
    // 20 falls inside the 54 header bytes.
    broken("pixel-offset-inside-the-header.bmp", 24, [](QByteArray& f) { Put32(f, 10, 20); }, "像素数据位置");
    // An offset of almost 4 GB, past the file's end.
    broken("pixel-offset-past-the-end.bmp", 24, [](QByteArray& f) { Put32(f, 10, 0xFFFFFF00u); }, "缺少像素数据");
    // Keeps only 100 of the palette's 1024 bytes and sets the pixel offset to 0.
    broken("palette-past-the-end.bmp", 8, [](QByteArray& f) { f.truncate(14 + 40 + 100); Put32(f, 10, 0); },
           "调色板缺了一部分");
    broken("pixels-cut-short.bmp", 24, [](QByteArray& f) { f.chop(20); }, "缺少像素数据");
    // Sizes that the file's bytes do not back are refused before the pixels
    // are allocated.
    broken("16000-squared-without-pixels.bmp", 24, [](QByteArray& f) { Put32(f, 18, 16000); Put32(f, 22, 16000); },
           "缺少像素数据");
    // An 8-bit run-length file claiming 16000 x 16000 with only four bytes of run data after the
    // palette.
    broken("rle8-16000-squared-of-one-run.bmp", 8,
           [](QByteArray& f) { Put32(f, 18, 16000); Put32(f, 22, 16000); Put32(f, 30, 1); f.truncate(Offset(f));
                               f.append("\x10\x01\x00\x00", 4); },
           "缺少像素数据");
    // Cut at 30 bytes, inside the 40-byte header that ends at 54.
    broken("header-cut-short.bmp", 24, [](QByteArray& f) { f.truncate(30); }, "文件头缺了一部分");
    // Two bytes: the signature alone.
    broken("only-the-signature.bmp", 24, [](QByteArray& f) { f.truncate(2); }, "bmp文件不完整");
    // A 4 x 2 bit-field file whose pixels are all 0x12345678; only the masks differ between cases.
    auto masks = [&](const char* name, std::array<std::uint32_t, 3> m, int bits, const char* message) {
        Bmp b = TrueColourBmp(40, 4, 2);
        b.bits = bits;
        b.compression = 3;
        b.masks = {m[0], m[1], m[2], 0};
        b.value = [](int, int) { return 0x12345678u; };
        add(name, EncodeBmp(b), Refused(message));
    };
    // No mask has any bit set.
    masks("bitfield-masks-all-zero.bmp", {0, 0, 0}, 32, "没有颜色的位域掩码");
    // All three masks cover every bit, so they overlap.
    masks("bitfield-masks-all-ones.bmp", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 32, "相互重叠");
    // A 32-bit mask in a 16-bit file reaches past the pixel's bits.
    masks("bitfield-mask-all-ones-16bit.bmp", {0xFFFFFFFF, 0x07E0, 0x001F}, 16, "的位域掩码0x");
    // 0x00FF00FF has a gap between its two runs of ones.
    masks("bitfield-mask-not-contiguous.bmp", {0x00FF00FF, 0x0000FF00, 0x000000FF}, 32, "的位域掩码0x");
}

// ---- JPEG ------------------------------------------------------------------

struct Jpeg {
    int width = 0, height = 0;
    J_COLOR_SPACE input = JCS_RGB;      // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    J_COLOR_SPACE stored = JCS_YCbCr;
    int chromaH = 1, chromaV = 1;       // luma sampling factors; 1, 1 is 4:4:4
    bool progressive = false;
    bool arithmetic = false;
    // A restart marker every this many MCUs; 0 writes none.
    int restartInterval = 0;
    bool oneComponentPerScan = false;   // sequential, non-interleaved
    bool adobeMarker = true;
    bool jfifMarker = true;             // where the colour space has one; cameras write Exif instead
    Pattern pattern = Blocks;
};

// Compresses with libjpeg into a memory buffer, one scanline at a time from the pattern, then
// copies the buffer into a QByteArray and frees it.
QByteArray EncodeJpeg(const Jpeg& o)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // jpeg_std_error's default error exit prints the message and ends the process, so a failed
    // encoding stops the run.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = o.width;
    cinfo.image_height = o.height;
    // One sample a pixel for grey input, four for CMYK, three otherwise.
    cinfo.input_components = o.input == JCS_GRAYSCALE ? 1 : o.input == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = o.input;
    // jpeg_set_defaults reads in_color_space, so it must follow it; the settings after it override
    // the defaults.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, o.stored);
    // Only CMYK input changes whether the marker is written; other inputs keep the defaults'
    // choice.
    cinfo.write_Adobe_marker = o.input == JCS_CMYK ? o.adobeMarker : cinfo.write_Adobe_marker;
    if (!o.jfifMarker)
        cinfo.write_JFIF_header = FALSE;
    // Quality 100 with baseline tables; the default tolerance of 4 in AddJpegs covers what is
    // still lost.
    jpeg_set_quality(&cinfo, 100, TRUE);
    // Every component starts at 1 x 1 and only the first gets chromaH x chromaV, so 2, 2 samples
    // the first twice as finely as the others in each direction.
    for (int i = 0; i < cinfo.num_components; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    cinfo.comp_info[0].h_samp_factor = o.chromaH;
    cinfo.comp_info[0].v_samp_factor = o.chromaV;
    if (o.progressive)
        jpeg_simple_progression(&cinfo);
    static jpeg_scan_info perComponent[4];
    if (o.oneComponentPerScan) {
        for (int i = 0; i < cinfo.num_components; ++i)
            perComponent[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
        cinfo.scan_info = perComponent;
        // num_scans matches the entries filled, one per component.
        cinfo.num_scans = cinfo.num_components;
    }
    cinfo.arith_code = o.arithmetic;
    cinfo.restart_interval = static_cast<unsigned>(o.restartInterval);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of interleaved samples, reused for each scanline.
    std::vector<unsigned char> row(static_cast<std::size_t>(o.width) * cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < o.width; ++x) {
            const Rgb c = o.pattern(x, y);
            unsigned char* s = row.data() + static_cast<std::size_t>(x) * cinfo.input_components;
            if (o.input == JCS_GRAYSCALE) {
                // Grey input takes the red channel of the pattern.
                s[0] = static_cast<unsigned char>(c[0]);
            } else if (o.input == JCS_CMYK) {
                // No black ink; Adobe files store light left, others ink.
                for (int i = 0; i < 3; ++i)
                    s[i] = static_cast<unsigned char>(o.adobeMarker ? c[i] : 255 - c[i]);
                s[3] = o.adobeMarker ? 255 : 0;
            } else {
                for (int i = 0; i < 3; ++i)
                    s[i] = static_cast<unsigned char>(c[i]);
            }
        }
        // One scanline per call; next_scanline advances by one.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
    // jpeg_mem_dest allocated the buffer with malloc, so it is freed with free once copied.
    std::free(out);
    return result;
}

// Offset of the data of the first segment with marker `code` (past its
// length field), walking the segments from the start; -1 when absent.
int SegmentData(const QByteArray& file, int code)
{
    auto at = [&](int i) { return static_cast<unsigned char>(file[i]); };
    // Starts after the 2-byte start marker and stops at the first position not holding 0xFF, such
    // as entropy data, or at the end.
    for (int i = 2; i + 3 < file.size() && at(i) == 0xFF;) {
        // Returns the offset past marker and length, i + 4.
        if (at(i + 1) == code)
            return i + 4;
        // The length counts its own two bytes, so the next marker is 2 + length further on: a
        // segment of length 67 moves i by 69.
        i += 2 + (at(i + 2) << 8 | at(i + 3));
    }
    return -1;
}

// Where the entropy-coded data of the first scan begin.
int ScanData(const QByteArray& file)
{
    const int sos = SegmentData(file, 0xDA);
    // sos points past the length field; stepping back 2 and adding the length lands on the first
    // byte after the scan header.
    return sos - 2 + (static_cast<unsigned char>(file[sos - 2]) << 8 | static_cast<unsigned char>(file[sos - 1]));
}

// A picture with detail everywhere, so that its scans are long enough to cut.
Rgb Noise(int x, int y)
{
    // Mixed in unsigned arithmetic, which wraps modulo 2^32; the three high bytes become red,
    // green and blue.
    unsigned s = static_cast<unsigned>(x * 7919 + y * 104729 + 1);
    s = s * 1103515245u + 12345u;
    return {int(s >> 24), int((s >> 16) & 255), int((s >> 8) & 255)};
}

// The same empty-scan progressive file as the decoder's limit is about:
// `scans` valid, empty scans over an 8 x 8 grey picture.
QByteArray EmptyScansJpeg(int scans)
{
    // Built by hand, starting with the start-of-image marker, so scans can be written that no
    // encoder call produces.
    QByteArray f("\xFF\xD8", 2);
    // Each segment is the marker, a big-endian length counting itself, then the payload.
    auto segment = [&](int marker, const QByteArray& payload) {
        f += char(0xFF);
        f += char(marker);
        f += char((payload.size() + 2) >> 8);
        f += char((payload.size() + 2) & 0xFF);
        f += payload;
    };
    // One quantisation table, 8-bit table 0, with every entry 1.
    segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // Marker 0xCA is a progressive frame with arithmetic coding, so no Huffman tables are needed.
    segment(0xCA, QByteArray("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    int written = 0;
    // Each call stands for one scan and writes it only while fewer than scans have been written;
    // the full sequence is 1 + 13 + 63 + 63 * 13 = 896 calls, so 101 stops after 77 first scans
    // and 24 refinements, within coefficient 2.
    auto add = [&](int ss, int se, int ah, int al) {
        // Each header names one component with table byte 0, then Ss, Se and Ah << 4 | Al; no
        // entropy data follows.
        if (written++ < scans)
            segment(0xDA, QByteArray("\x01\x01\x00", 3) + char(ss) + char(se) + char(ah << 4 | al));
    };
    // DC first at point transform 13, then 13 refinement scans down to 0.
    add(0, 0, 0, 13);
    for (int al = 12; al >= 0; --al)
        add(0, 0, al + 1, al);
    // Then each AC coefficient alone at point transform 13.
    for (int k = 1; k < 64; ++k)
        add(k, k, 0, 13);
    // And each AC coefficient refined bit by bit, as the DC was.
    for (int k = 1; k < 64; ++k)
        for (int al = 12; al >= 0; --al)
            add(k, k, al + 1, al);
    // End-of-image marker.
    f += "\xFF\xD9";
    return f;
}

// ---- Exif orientation ------------------------------------------------------

// The upright photo: six flat blocks of different colours, so that no two of
// its turnings and mirror images are alike.
constexpr int UprightWidth = 48, UprightHeight = 32;
Rgb SixBlocks(int x, int y)
{
    static const Rgb colours[] = {{200, 30, 40}, {20, 180, 60}, {30, 40, 220}, {250, 250, 250}, {0, 0, 0}, {128, 64, 192}};
    // Over the 48 x 32 upright size, x / 16 runs 0..2 and y / 16 runs 0..1, so the index stays
    // within the six colours.
    return colours[x / 16 + 3 * (y / 16)];
}

// Where pixel (x, y) of a w x h stored picture lies in the upright one, in
// the Exif standard's terms: the side of the upright picture along which the
// stored first row runs, and from which end.
std::array<int, 2> UprightPlace(int orientation, int x, int y, int w, int h)
{
    // e.g. orientation 6 on a stored 32 x 48 picture: stored (0, 0) lands at (47, 0), the upright
    // top-right corner.
    switch (orientation) {
    case 2: return {w - 1 - x, y};           // along the top, from the right
    case 3: return {w - 1 - x, h - 1 - y};   // along the bottom, from the right
    case 4: return {x, h - 1 - y};           // along the bottom, from the left
    case 5: return {y, x};                   // down the left side
    case 6: return {h - 1 - y, x};           // down the right side
    case 7: return {h - 1 - y, w - 1 - x};   // up the right side
    case 8: return {y, w - 1 - x};           // up the left side
    default: return {x, y};                  // along the top, from the left
    }
}

// The photo as a camera stores it for the orientation, without JFIF marker.
Jpeg StoredPhoto(int orientation)
{
    Jpeg o;
    // 5 to 8 swap the sides: a 48 x 32 upright photo is stored 32 x 48.
    const bool sideways = orientation >= 5 && orientation <= 8;
    o.width = sideways ? UprightHeight : UprightWidth;
    o.height = sideways ? UprightWidth : UprightHeight;
    o.jfifMarker = false;
    const int w = o.width, h = o.height;
    // Each stored pixel takes the upright picture's colour at the place it maps to, so turning the
    // stored picture by the tag gives SixBlocks back.
    o.pattern = [=](int x, int y) {
        const std::array<int, 2> upright = UprightPlace(orientation, x, y, w, h);
        return SixBlocks(upright[0], upright[1]);
    };
    return o;
}


// The first directory of a camera's Exif block: the picture's stored size,
// its orientation, and the resolution unit after it.
std::vector<ExifEntry> PhotoEntries(const Jpeg& stored, int orientation)
{
    // Tags 0x0100 and 0x0101 carry the stored, not upright, size: 32 x 48 for orientations 5 to 8.
    return {{0x0100, ExifLong, 1, std::uint32_t(stored.width)},
            {0x0101, ExifLong, 1, std::uint32_t(stored.height)},
            {ExifOrientationTag, ExifShort, 1, std::uint32_t(orientation)},
            {0x0128, ExifShort, 1, 2}};
}

// The file with an APP1 segment holding the block right after its start
// marker, where cameras put their Exif block.
QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& block)
{
    // The length counts itself, hence + 2; jpeg.mid(2) keeps everything after the start marker,
    // including any block put there earlier.
    const int length = int(block.size()) + 2;
    return jpeg.left(2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xFF) + block + jpeg.mid(2);
}

// Photos stored turned or mirrored open upright; a tag that cannot be trusted
// leaves the photo as stored, without an error.
void AddOrientedJpegs(Corpus& corpus)
{
    auto add = [&](const std::string& name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString::fromStdString("jpeg/" + name), bytes, outcome);
    };
    // Every one of these must open at 48 x 32 upright, within 4 levels.
    const Outcome upright = Opens(UprightWidth, UprightHeight, SixBlocks, 4);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const Jpeg stored = StoredPhoto(orientation);
        // Even orientations get big-endian blocks and odd ones little-endian, so both byte orders
        // are read.
        const bool bigEndian = orientation % 2 == 0;
        add("exif-orientation-" + std::to_string(orientation) + ".jpg",
            WithApp1(EncodeJpeg(stored), ExifBlock(PhotoEntries(stored, orientation), bigEndian)), upright);
    }

    const Jpeg sideways = StoredPhoto(6);
    const QByteArray sidewaysJpeg = EncodeJpeg(sideways);
    const QByteArray good = ExifBlock(PhotoEntries(sideways, 6), false);
    const QByteArray xmp("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41);
    // The outer call inserts right after the start marker, so the second block ends up first and
    // the Exif block second.
    add("exif-orientation-6-after-an-xmp-block.jpg", WithApp1(WithApp1(sidewaysJpeg, good), xmp), upright);
    add("exif-orientation-6-as-a-long-value.jpg",
        WithApp1(sidewaysJpeg, ExifBlock({{ExifOrientationTag, ExifLong, 1, 6}}, true)), upright);

    // Files whose tag is not trusted must open as stored: 32 x 48 with the stored pattern.
    const Outcome asStored = Opens(sideways.width, sideways.height, sideways.pattern, 4);
    auto storedAs = [&](const std::string& name, const QByteArray& block) {
        add(name, WithApp1(sidewaysJpeg, block), asStored);
    };
    // 0 and 9 lie outside 1 to 8, the range the loop above writes.
    storedAs("exif-orientation-0.jpg", ExifBlock(PhotoEntries(sideways, 0), false));
    storedAs("exif-orientation-9.jpg", ExifBlock(PhotoEntries(sideways, 9), true));
    storedAs("exif-without-orientation.jpg", ExifBlock({{0x0100, ExifLong, 1, 32}}, false));
    // Keeps 46 bytes; past the 6-byte header, 8-byte TIFF header, 2-byte count and two 12-byte
    // entries, the cut falls six bytes into the third entry, the orientation.
    storedAs("exif-cut-in-the-orientation-entry.jpg", good.left(6 + 8 + 2 + 2 * 12 + 6));
    QByteArray far = good;
    far[6 + 4] = char(0xF0);   // the first directory at 240, past the block's end
    storedAs("exif-directory-past-the-end.jpg", far);
    QByteArray unknownOrder = good;
    // Bytes 6 and 7 follow the 6-byte header and hold the byte-order mark; XX is neither order.
    unknownOrder[6] = unknownOrder[7] = 'X';
    storedAs("exif-unknown-byte-order.jpg", unknownOrder);
    // The 6-byte header alone, with nothing after it.
    storedAs("exif-block-of-its-header-only.jpg", good.left(6));
}

// Good files over the sampling, coding and colour-space choices, then whole but questionable
// files, then damage at every stage, and the oriented photos last.
void AddJpegs(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("jpeg/") + name, bytes, outcome);
    };
    // o is taken by value, so each call encodes its own copy; the pattern itself is the reference,
    // within 4 levels unless told otherwise.
    auto good = [&](const char* name, Jpeg o, int tolerance = 4) {
        add(name, EncodeJpeg(o), Opens(o.width, o.height, o.pattern, tolerance));
    };
    Jpeg base;
    base.width = 48;
    base.height = 32;
    // 48 x 32 is a whole number of 16-pixel blocks, which covers 8- and 16-pixel MCUs alike.
    good("baseline-444.jpg", base);
    {
        Jpeg o = base;
        o.chromaH = o.chromaV = 2;
        o.pattern = TintedBlocks;
        good("baseline-420.jpg", o);
        // chromaV back to 1 with chromaH 2: 4:2:2.
        o.chromaV = 1;
        good("baseline-422.jpg", o);
    }
    {
        Jpeg o = base;
        // 37 x 21 is no multiple of 8, so the last block row and column are partial.
        o.width = 37;
        o.height = 21;
        good("odd-size-37x21.jpg", o);
    }
    {
        Jpeg o = base;
        // Grey in and grey stored, one component; GreyBlocks feeds it through the red channel.
        o.input = o.stored = JCS_GRAYSCALE;
        o.pattern = GreyBlocks;
        good("greyscale.jpg", o);
        o.progressive = true;
        good("greyscale-progressive.jpg", o);
    }
    {
        Jpeg o = base;
        // Stored without conversion to YCbCr.
        o.stored = JCS_RGB;
        good("stored-as-rgb.jpg", o);
    }
    {
        Jpeg o = base;
        o.progressive = true;
        o.chromaH = o.chromaV = 2;
        o.pattern = TintedBlocks;
        good("progressive-420.jpg", o);
    }
    {
        Jpeg o = base;
        o.arithmetic = true;
        good("arithmetic.jpg", o);
        o.progressive = true;
        good("arithmetic-progressive.jpg", o);
    }
    {
        Jpeg o = base;
        // A restart marker after every MCU, with Huffman and then arithmetic coding.
        o.restartInterval = 1;
        good("restart-markers.jpg", o);
        o.arithmetic = true;
        good("arithmetic-restart-markers.jpg", o);
    }
    {
        Jpeg o = base;
        // Three sequential scans, one per component, in place of one interleaved scan.
        o.oneComponentPerScan = true;
        good("one-scan-per-component.jpg", o);
    }
    {
        Jpeg o = base;
        o.input = o.stored = JCS_CMYK;
        // adobeMarker decides both whether the marker is written and, in EncodeJpeg, whether the
        // samples are stored inverted.
        good("cmyk-adobe.jpg", o);
        o.adobeMarker = false;
        good("cmyk-plain.jpg", o);
        o.adobeMarker = true;
        // YCCK storage from the same CMYK input, with the marker back on.
        o.stored = JCS_YCCK;
        good("ycck-adobe.jpg", o);
    }
    {
        Jpeg o;
        o.width = o.height = 1;
        o.pattern = Flat({90, 160, 230});
        good("one-pixel.jpg", o);
        // 65500 fits the 16-bit width field of the frame header.
        o.width = 65500;
        o.pattern = Flat({20, 200, 120});
        good("65500x1.jpg", o);
    }

    // Questionable but whole.
    const QByteArray whole = EncodeJpeg(base);
    const Outcome wholeOutcome = Opens(base.width, base.height, base.pattern, 4);
    // chopped(2) removes only the final end-of-image marker; the picture is expected to open as
    // whole.
    add("without-end-marker.jpg", whole.chopped(2), wholeOutcome);
    {
        Jpeg o = base;
        o.progressive = true;
        add("progressive-without-end-marker.jpg", EncodeJpeg(o).chopped(2), wholeOutcome);
    }
    {
        QByteArray f = whole;
        // SegmentData points past marker and length, so - 4 is the quantisation table's marker;
        // the 4 junk bytes go right before it.
        f.insert(SegmentData(f, 0xDB) - 4, "junk", 4);
        add("stray-bytes-between-segments.jpg", f, wholeOutcome);
    }
    // 16 bytes, a NUL and a lone 0xFF among them; the explicit size keeps the bytes after the NUL.
    add("data-after-the-end-marker.jpg", whole + QByteArray("trailing bytes\0\xFF", 16), wholeOutcome);

    // Damage at every stage.
    Jpeg noisy = base;
    // 64 x 64 of Noise gives scans long enough to cut in the middle.
    noisy.width = noisy.height = 64;
    noisy.pattern = Noise;
    const QByteArray detailed = EncodeJpeg(noisy);
    Jpeg noisyProgressive = noisy;
    noisyProgressive.progressive = true;
    const QByteArray progressive = EncodeJpeg(noisyProgressive);
    auto damaged = [&](const char* name, QByteArray f, const char* message) { add(name, f, Refused(message)); };
    // The start marker and a lone 0xFF.
    damaged("only-the-start-marker.jpg", QByteArray("\xFF\xD8\xFF", 3), "premature end");
    // Each cut here ends a few bytes into the named segment's data, so its declared length runs
    // past the file's end.
    damaged("cut-in-the-quantisation-table.jpg", whole.left(SegmentData(whole, 0xDB) + 10), "premature end");
    damaged("cut-in-the-huffman-table.jpg", whole.left(SegmentData(whole, 0xC4) + 8), "premature end");
    damaged("cut-in-the-frame-header.jpg", whole.left(SegmentData(whole, 0xC0) + 5), "premature end");
    // - 4 cuts right before the scan header's marker, after all tables.
    damaged("cut-before-the-scan.jpg", whole.left(SegmentData(whole, 0xDA) - 4), "premature end");
    // Halfway between the start of the scan data and the file's end.
    damaged("cut-in-the-scan.jpg", detailed.left((ScanData(detailed) + detailed.size()) / 2), "premature end");
    // Three bytes off: the end marker and one byte of scan data.
    damaged("cut-at-the-end-of-the-scan.jpg", detailed.chopped(3), "premature end");
    damaged("progressive-cut-in-a-scan.jpg", progressive.left(progressive.size() * 2 / 3), "premature end");
    // In the progressive file Huffman tables come before later scans; cutting at the last one
    // keeps the earlier scans whole and loses the rest.
    damaged("progressive-cut-between-scans.jpg", progressive.left(progressive.lastIndexOf("\xFF\xC4")),
            "premature end");
    {
        Jpeg o = noisy;
        o.oneComponentPerScan = true;
        const QByteArray f = EncodeJpeg(o);
        // Cut before the last scan's header: the earlier components are whole, the last missing.
        damaged("one-scan-per-component-cut-between-scans.jpg", f.left(f.lastIndexOf("\xFF\xDA")), "premature end");
        o.oneComponentPerScan = false;
        o.arithmetic = true;
        // The Huffman file without its end marker opens (without-end-marker.jpg); this arithmetic
        // one cut the same way is expected refused.
        damaged("arithmetic-without-end-marker.jpg", EncodeJpeg(o).chopped(2), "premature end");
    }
    {
        QByteArray f = detailed;
        const int middle = (ScanData(f) + f.size()) / 2;
        // An end-of-image marker in the middle of the entropy data.
        f[middle] = char(0xFF);
        f[middle + 1] = char(0xD9);
        damaged("end-marker-inside-the-scan.jpg", f, "corrupt");
        f = detailed;
        f[middle] = char(0xFF);
        // A restart marker in a file written without restart intervals.
        f[middle + 1] = char(0xD3);
        damaged("stray-restart-marker-in-the-scan.jpg", f, "corrupt");
    }
    {
        QByteArray f = whole;
        f[SegmentData(f, 0xC4) + 16] = char(0xFF);   // code counts adding up to more than 256
        damaged("bogus-huffman-table.jpg", f, "bogus huffman table");
        f = whole;
        // The scan header ends with Ss, Se and Ah/Al, and before them sit the third component's
        // two bytes, so - 6 is the second component's table byte.
        f[ScanData(f) - 6] = char(0x33);   // the scan's second component uses undefined tables 3
        damaged("undefined-huffman-table.jpg", f, "huffman table 0x03 was not defined");
        f = whole;
        f[SegmentData(f, 0xC0) + 7] = 0;           // first component sampled 0 x 0
        damaged("sampling-factors-zero.jpg", f, "bogus sampling factors");
        f = whole;
        // Frame data: precision at 0, height at 1 and 2, width at 3 and 4, component count at 5,
        // then the first component's id and sampling byte at 6 and 7; 0x55 asks for 5 x 5, past
        // the largest factor of 4.
        f[SegmentData(f, 0xC0) + 7] = char(0x55);
        damaged("sampling-factors-five.jpg", f, "bogus sampling factors");
        f = whole;
        f[SegmentData(f, 0xC0) + 3] = f[SegmentData(f, 0xC0) + 4] = 0;   // width 0
        damaged("zero-width.jpg", f, "empty jpeg image");
        f = whole;
        for (int at : {1, 3}) {
            // 0xEA60 = 60000, written into height (1, 2) and width (3, 4).
            f[SegmentData(f, 0xC0) + at] = char(0xEA);
            f[SegmentData(f, 0xC0) + at + 1] = char(0x60);   // 60000 x 60000
        }
        damaged("60000-squared.jpg", f, "图像太大");
        f = whole;
        for (int at : {1, 3}) {
            f[SegmentData(f, 0xC0) + at] = char(0x3E);
            f[SegmentData(f, 0xC0) + at + 1] = char(0x80);   // 16000 x 16000
        }
        // Only 16 bytes of scan data for a 16000 x 16000 frame: the size passes, then the data
        // runs out.
        damaged("16000-squared-cut-in-the-scan.jpg", f.left(ScanData(f) + 16), "premature end");
        f = whole;
        // The precision byte at 0 set to 12.
        f[SegmentData(f, 0xC0)] = 12;
        damaged("12-bit-precision.jpg", f, "unsupported jpeg data precision 12");
        f = whole;
        f[SegmentData(f, 0xC0) - 3] = char(0xC3);   // lossless frame
        damaged("lossless-frame.jpg", f, "unsupported jpeg process");
        f = whole;
        // 2 + 17 is the marker plus a three-component frame's length, 8 + 3 * 3.
        f.remove(SegmentData(f, 0xC0) - 4, 2 + 17);   // no frame header at all
        damaged("no-frame-header.jpg", f, "sos before sof");
    }
    // 101 is one scan more than the 100 in the expected message.
    damaged("101-empty-scans.jpg", EmptyScansJpeg(101), "扫描超过100次");
    AddOrientedJpegs(corpus);
}

// ---- PNG -------------------------------------------------------------------

struct Png {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    // Samples of pixel (x, y): one per channel, 0 .. 2^depth - 1.
    std::function<std::vector<int>(int x, int y)> samples;
    // Written as a palette chunk only when not empty.
    std::vector<Rgb> palette;
    std::vector<int> transparency;   // tRNS alpha per palette entry
};

// libpng calls this with each piece of output; the io pointer is the QByteArray given to
// png_set_write_fn.
void WriteToArray(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
// Nothing to flush for an in-memory array.
void NoFlush(png_structp) {}

// Writes through libpng into a QByteArray: header, palette and transparency, then rows packed here
// from samples.
QByteArray EncodePng(const Png& p)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WriteToArray, NoFlush);
    png_set_check_for_invalid_index(png, 0);   // some files are meant to be wrong
    png_set_IHDR(png, info, p.width, p.height, p.depth, p.colourType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const Rgb& c : p.palette)
        palette.push_back({png_byte(c[0]), png_byte(c[1]), png_byte(c[2])});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // tRNS alpha values narrowed to bytes; none is written when the list is empty.
    std::vector<png_byte> alpha(p.transparency.begin(), p.transparency.end());
    if (!alpha.empty())
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    png_write_info(png, info);
    // Channels follow from the colour type: 1 for palette or grey, 2 grey with alpha, 3 RGB, 4
    // RGBA.
    const int channels = png_get_channels(png, info);
    // Rows sized by libpng and zero-filled, so packed samples can be ORed in.
    std::vector<std::vector<png_byte>> rows(p.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::vector<int> s = p.samples(x, y);
            for (int c = 0; c < channels; ++c) {
                const int index = x * channels + c;   // in samples
                if (p.depth == 16) {
                    // 16-bit samples big-endian, high byte first.
                    rows[y][2 * index] = png_byte(s[c] >> 8);
                    rows[y][2 * index + 1] = png_byte(s[c]);
                } else {
                    // Sub-byte samples fill from the high bit: depth 2, sample 5 is bit 10, byte
                    // 1, shifted by 8 - 2 - 2 = 4; depth 8 shifts by 0.
                    const int bit = index * p.depth;
                    rows[y][bit / 8] |= png_byte(s[c] << (8 - p.depth - bit % 8));
                }
            }
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // png_write_image writes every interlace pass itself when the header asks for Adam7.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Offset of a chunk's type field, -1 when absent.
int ChunkAt(const QByteArray& file, const char* type) { return file.indexOf(type); }

void AddPngs(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("png/") + name, bytes, outcome);
    };
    // RGB samples from Grid.
    auto rgb = [](int x, int y) { const Rgb c = Grid(x, y); return std::vector<int>{c[0], c[1], c[2]}; };
    Png base;
    base.width = 13;
    base.height = 7;
    base.samples = rgb;
    add("rgb-8bit.png", EncodePng(base), Opens(13, 7, Grid));
    {
        Png p = base;
        p.interlaced = true;
        add("rgb-interlaced.png", EncodePng(p), Opens(13, 7, Grid));
        p.depth = 16;   // each 8-bit level times 257 scales back exactly
        p.samples = [](int x, int y) { const Rgb c = Grid(x, y); return std::vector<int>{c[0] * 257, c[1] * 257, c[2] * 257}; };
        add("rgb-16bit-interlaced.png", EncodePng(p), Opens(13, 7, Grid));
    }
    {
        Png p = base;
        p.colourType = PNG_COLOR_TYPE_RGB_ALPHA;   // alpha is dropped, colour kept
        // Alpha varies by column; the reference is plain Grid.
        p.samples = [](int x, int y) { const Rgb c = Grid(x, y); return std::vector<int>{c[0], c[1], c[2], (x * 40) & 255}; };
        add("rgba-8bit.png", EncodePng(p), Opens(13, 7, Grid));
    }
    for (int depth : {1, 2, 4, 8}) {
        Png p = base;
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.depth = depth;
        // Depth 8 gets 200 entries, fewer than 256.
        const int colours = depth == 8 ? 200 : 1 << depth;
        for (int i = 0; i < colours; ++i)
            p.palette.push_back(PaletteColour(i));
        p.samples = [colours](int x, int y) { return std::vector<int>{IndexAt(x, y, colours)}; };
        // Only entries 0 and 1 get alpha; the reference ignores it.
        if (depth == 4)
            p.transparency = {0, 128};
        add(("palette-" + std::to_string(depth) + "bit.png").c_str(), EncodePng(p), Opens(13, 7, Indexed(colours)));
    }
    for (int depth : {1, 2, 4, 8, 16}) {
        Png p = base;
        p.colourType = PNG_COLOR_TYPE_GRAY;
        p.depth = depth;
        // 16 bits use 256 levels times 257, so each comes back as an exact 8-bit level.
        const int levels = depth == 16 ? 256 : 1 << depth;
        const int step = depth == 16 ? 257 : 1;
        p.samples = [levels, step](int x, int y) { return std::vector<int>{(x + 3 * y) % levels * step}; };
        const Pattern reference = [levels](int x, int y) {
            // e.g. depth 2: 4 levels, sample 3 gives 3 * 255 / 3 = 255 and sample 1 gives 85.
            const int v = (x + 3 * y) % levels * 255 / (levels - 1);
            return Rgb{v, v, v};
        };
        add(("grey-" + std::to_string(depth) + "bit.png").c_str(), EncodePng(p), Opens(13, 7, reference));
    }
    {
        Png p = base;
        p.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        // Alpha 7 everywhere; the reference keeps the grey level.
        p.samples = [](int x, int y) { return std::vector<int>{(x * 19 + y) & 255, 7}; };
        add("grey-alpha.png", EncodePng(p),
            Opens(13, 7, [](int x, int y) { const int v = (x * 19 + y) & 255; return Rgb{v, v, v}; }));
    }
    {
        Png p = base;
        p.width = p.height = 1;
        add("one-pixel.png", EncodePng(p), Opens(1, 1, Grid));
        p.width = 65500;
        add("65500x1.png", EncodePng(p), Opens(65500, 1, Grid));
    }

    const QByteArray whole = EncodePng(base);
    auto damaged = [&](const char* name, QByteArray f, const char* message) { add(name, f, Refused(message)); };
    // The 8-byte signature alone.
    damaged("only-the-signature.png", whole.left(8), "文件在图像结束之前就结束了");
    damaged("cut-in-the-header.png", whole.left(20), "文件在图像结束之前就结束了");
    // 20 bytes into the first IDAT.
    damaged("cut-in-the-pixels.png", whole.left(ChunkAt(whole, "IDAT") + 20), "文件在图像结束之前就结束了");
    // - 4 cuts at IEND's length field, dropping the whole end chunk.
    damaged("without-end-chunk.png", whole.left(ChunkAt(whole, "IEND") - 4), "文件在图像结束之前就结束了");
    {
        QByteArray f = whole;
        const int idat = ChunkAt(f, "IDAT");
        // Reads only the low two bytes of the big-endian length before the type; past the type (4)
        // and the data lies the CRC.
        const int crc = idat + 4 + (uchar(f[idat - 2]) << 8 | uchar(f[idat - 1]));   // past the data
        f[crc] = char(f[crc] ^ 0x55);
        damaged("bad-pixel-crc.png", f, "crc error");
        f = whole;
        // IHDR + 12 is the bit depth byte; flipping it without recomputing the CRC makes the
        // checksum fail.
        f[ChunkAt(f, "IHDR") + 12] = char(f[ChunkAt(f, "IHDR") + 12] ^ 1);
        damaged("bad-header-crc.png", f, "crc error");
    }
    // Header fields patched and their checksum recomputed.
    auto patched = [&](const std::function<void(QByteArray&)>& edit) {
        QByteArray f = whole;
        const int ihdr = ChunkAt(f, "IHDR");
        // Type plus the 13 data bytes, the span the CRC covers.
        QByteArray fields = f.mid(ihdr, 4 + 13);
        edit(fields);
        f.replace(ihdr, 4 + 13, fields);
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(fields.constData()), static_cast<uInt>(fields.size())));
        for (int i = 0; i < 4; ++i)
            f[ihdr + 17 + i] = char(crc >> (24 - 8 * i));
        return f;
    };
    auto header = [&](const char* name, const std::function<void(QByteArray&)>& edit, const char* message) {
        add(name, patched(edit), Refused(message));
    };
    // Big-endian, as PNG fields are; offsets count from the chunk type, so 4 is the width and 8
    // the height.
    auto big32 = [](QByteArray& b, int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(v >> (24 - 8 * i));
    };
    header("zero-width.png", [&](QByteArray& h) { big32(h, 4, 0); }, "invalid");
    // Past PNG's limit of 2^31 - 1.
    header("width-past-2-to-the-31.png", [&](QByteArray& h) { big32(h, 4, 0x80000000u); }, "out of range");
    header("100000-squared.png", [&](QByteArray& h) { big32(h, 4, 100000); big32(h, 8, 100000); }, "图像太大");
    // Offset 12 is the bit depth, 13 the colour type.
    header("bit-depth-3.png", [&](QByteArray& h) { h[12] = 3; }, "invalid");
    header("colour-type-5.png", [&](QByteArray& h) { h[13] = 5; }, "invalid");
    {
        const QByteArray f = patched([&](QByteArray& h) { big32(h, 4, 16000); big32(h, 8, 16000); });
        // Only 20 bytes of IDAT for a 16000 x 16000 header.
        damaged("16000-squared-cut-in-the-pixels.png", f.left(ChunkAt(f, "IDAT") + 20), "文件在图像结束之前就结束了");
    }
    // A 13 x 7 header, then a chunk whose length field reads "sPLT": 1.9 GB
    // that the file does not hold.
    damaged("declares-a-2-gb-chunk.png", whole.left(ChunkAt(whole, "IHDR") + 17 + 4) + "sPLTsPLT",
            "文件在图像结束之前就结束了");
    {
        Png p = base;
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.palette = {PaletteColour(0), PaletteColour(1)};
        p.depth = 8;
        // Odd columns take index 200 with a two-entry palette.
        p.samples = [](int x, int) { return std::vector<int>{x % 2 ? 200 : 0}; };   // index past the palette
        // Indices past the palette are black, as in BMP files.
        add("palette-index-past-the-palette.png", EncodePng(p),
            Opens(13, 7, [](int x, int) { return x % 2 ? Rgb{0, 0, 0} : PaletteColour(0); }));
    }
}

// ---- Alpha over white -------------------------------------------------------

// A colour seen over white through the given alpha.
Rgb OverWhite(const Rgb& c, int alpha)
{
    Rgb out;
    for (int i = 0; i < 3; ++i)
        out[i] = (c[i] * alpha + 255 * (255 - alpha) + 127) / 255;
    return out;
}
// e.g. (3, 2) gives 120 + 50 = 170.
int AlphaAt(int x, int y) { return (x * 40 + y * 25) % 256; }

// ---- TIFF ------------------------------------------------------------------

struct Tiff {
    int width = 13, height = 7;
    int samples = 3;                  // 1 grey or palette, 3 RGB, 4 RGBA
    bool palette = false;
    int compression = COMPRESSION_NONE;
    // With 7 rows, strips of 3, 3 and 1 rows.
    int rowsPerStrip = 3;
    bool bigEndian = false;
    // Pages after the first are all zero.
    int pages = 1;
    std::function<std::vector<int>(int x, int y)> values;   // samples of pixel (x, y)
};

// libtiff writes to a file here, so it goes to a temporary named after the process id, is read
// back and deleted.
QByteArray EncodeTiff(const Tiff& t)
{
    const QString path = QDir::temp().filePath(QString("make_corpus_%1.tif").arg(QCoreApplication::applicationPid()));
    // "wb" and "wl" pick big- and little-endian byte order.
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), t.bigEndian ? "wb" : "wl");
    for (int page = 0; page < t.pages; ++page) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, t.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, t.height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, t.samples);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, t.compression);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, t.rowsPerStrip);
        // Palette, grey for one sample, RGB otherwise.
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                     t.palette ? PHOTOMETRIC_PALETTE : t.samples < 3 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        if (t.samples == 4) {
            // Unassociated alpha: colours are stored as they are, not premultiplied, which is what
            // OverWhite composes.
            const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        std::vector<std::uint16_t> red(256), green(256), blue(256);
        if (t.palette) {
            for (int i = 0; i < 256; ++i) {
                const Rgb c = PaletteColour(i);
                // Colour map entries are 16 bits; times 257 keeps each 8-bit level exact.
                red[i] = std::uint16_t(c[0] * 257);
                green[i] = std::uint16_t(c[1] * 257);
                blue[i] = std::uint16_t(c[2] * 257);
            }
            TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        }
        if (t.pages > 1) {
            // Page tags only when there is more than one page.
            TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, t.pages);
        }
        std::vector<unsigned char> row(static_cast<std::size_t>(t.width) * t.samples);
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const std::vector<int> v = page == 0 ? t.values(x, y) : std::vector<int>(t.samples, 0);
                for (int c = 0; c < t.samples; ++c)
                    row[static_cast<std::size_t>(x) * t.samples + c] = static_cast<unsigned char>(v[c]);
            }
            // Scanline writes; libtiff groups them into strips of rowsPerStrip.
            TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
        }
        // Closes this page's directory so the next loop starts a new one.
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

std::vector<int> RgbValues(int x, int y) { const Rgb c = Grid(x, y); return {c[0], c[1], c[2]}; }

void AddTiffs(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("tiff/") + name, bytes, outcome);
    };
    Tiff base;
    // Uncompressed 13 x 7 RGB, little-endian.
    base.values = RgbValues;
    const struct {
        const char* name;
        int compression;
    } compressions[] = {{"rgb-uncompressed.tif", COMPRESSION_NONE}, {"rgb-lzw.tif", COMPRESSION_LZW},
                        {"rgb-deflate.tif", COMPRESSION_ADOBE_DEFLATE}, {"rgb-packbits.tif", COMPRESSION_PACKBITS}};
    for (const auto& c : compressions) {
        Tiff t = base;
        t.compression = c.compression;
        add(c.name, EncodeTiff(t), Opens(13, 7, Grid));
    }
    {
        Tiff t = base;
        t.bigEndian = true;
        t.compression = COMPRESSION_LZW;
        add("rgb-big-endian.tif", EncodeTiff(t), Opens(13, 7, Grid));
        t.pages = 2;   // the second page is black
        // Two pages, LZW, big-endian; only the first is expected.
        add("two-pages.tif", EncodeTiff(t), Opens(13, 7, Grid));
    }
    {
        Tiff t = base;
        t.samples = 4;
        t.values = [](int x, int y) { const Rgb c = Grid(x, y); return std::vector<int>{c[0], c[1], c[2], AlphaAt(x, y)}; };
        // Tolerance 1 for rounding in the composition over white.
        add("rgba-over-white.tif", EncodeTiff(t),
            Opens(13, 7, [](int x, int y) { return OverWhite(Grid(x, y), AlphaAt(x, y)); }, 1));
    }
    {
        Tiff t = base;
        t.samples = 1;
        t.values = [](int x, int y) { return std::vector<int>{(x * 19 + y * 7) & 255}; };
        add("grey-8bit.tif", EncodeTiff(t),
            Opens(13, 7, [](int x, int y) { const int v = (x * 19 + y * 7) & 255; return Rgb{v, v, v}; }));
        t.palette = true;
        t.values = [](int x, int y) { return std::vector<int>{IndexAt(x, y, 256)}; };
        add("palette-8bit.tif", EncodeTiff(t), Opens(13, 7, Indexed(256)));
    }
    {
        Tiff t = base;
        t.width = t.height = 1;
        add("one-pixel.tif", EncodeTiff(t), Opens(1, 1, Grid));
    }

    auto damaged = [&](const char* name, const QByteArray& f, const char* message) { add(name, f, Refused(message)); };
    const QByteArray whole = EncodeTiff(base);
    // 4 bytes: byte order and version, no directory offset.
    damaged("only-the-signature.tif", whole.left(4), "无法读取tiff图像");
    // 8 + 13 * 3 * 3 + 20 = 145 bytes: the 8-byte header, one strip of 3 rows of 13 RGB pixels,
    // and 20 bytes more.
    damaged("cut-in-the-pixels.tif", whole.left(8 + 13 * 3 * 3 + 20), "无法读取tiff图像");
    // The first directory's fields, little-endian: entry count, then 12 bytes
    // an entry of tag, type, count and value.
    auto field = [](QByteArray f, int tag, std::uint32_t value) {
        // Directory offset from bytes 4 to 7; this reads little-endian only, which the files
        // patched here are.
        const int directory = static_cast<unsigned char>(f[4]) | static_cast<unsigned char>(f[5]) << 8
                              | static_cast<unsigned char>(f[6]) << 16 | static_cast<unsigned char>(f[7]) << 24;
        const int entries = static_cast<unsigned char>(f[directory]) | static_cast<unsigned char>(f[directory + 1]) << 8;
        for (int i = 0; i < entries; ++i) {
            const int at = directory + 2 + 12 * i;
            if ((static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8) == tag) {
                // TIFF_SHORT values get 16 bits, others 32, at entry + 8.
                if ((static_cast<unsigned char>(f[at + 2]) | static_cast<unsigned char>(f[at + 3]) << 8) == TIFF_SHORT)
                    Put16(f, at + 8, value);
                else
                    Put32(f, at + 8, value);
            }
        }
        // f comes by value, so each call returns a patched copy and calls nest.
        return f;
    };
    damaged("zero-width.tif", field(whole, TIFFTAG_IMAGEWIDTH, 0), "无法读取tiff图像");
    damaged("100000-squared.tif", field(field(whole, TIFFTAG_IMAGEWIDTH, 100000), TIFFTAG_IMAGELENGTH, 100000),
            "图像太大");
    {
        Tiff t = base;
        t.compression = COMPRESSION_LZW;
        const QByteArray f = EncodeTiff(t);
        // Width, height and rows per strip all 16000 while the LZW strips still hold the 13 x 7
        // data.
        damaged("16000-squared-cut-in-the-pixels.tif",
                field(field(field(f, TIFFTAG_IMAGEWIDTH, 16000), TIFFTAG_IMAGELENGTH, 16000), TIFFTAG_ROWSPERSTRIP, 16000),
                "无法读取tiff图像");
    }
    // A directory offset far past the end.
    damaged("directory-past-the-end.tif", [&] { QByteArray f = whole; Put32(f, 4, 0x7FFFFFF0u); return f; }(),
            "无法读取tiff图像");
}

// ---- WebP ------------------------------------------------------------------

QByteArray WebpOf(std::uint8_t* encoded, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(encoded), static_cast<qsizetype>(size));
    // Frees libwebp's buffer with WebPFree once copied.
    WebPFree(encoded);
    return bytes;
}

// Row-major RGBA bytes, alpha from AlphaAt or 255.
std::vector<std::uint8_t> RgbaPixels(int width, int height, const Pattern& colour, bool alpha)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            pixels.insert(pixels.end(), {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]),
                                         std::uint8_t(alpha ? AlphaAt(x, y) : 255)});
        }
    return pixels;
}

QByteArray EncodeWebp(int width, int height, const Pattern& colour, bool alpha, float quality)
{
    const std::vector<std::uint8_t> pixels = RgbaPixels(width, height, colour, alpha);
    std::uint8_t* encoded = nullptr;
    // A negative quality selects lossless; the callers pass -1.
    const std::size_t size = quality < 0
                                 ? WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &encoded)
                                 : WebPEncodeRGBA(pixels.data(), width, height, width * 4, quality, &encoded);
    return WebpOf(encoded, size);
}

// Two frames of 48 x 32: the first the colour blocks, the second black.
QByteArray AnimatedWebp()
{
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(48, 32, &options);
    WebPConfig config;
    WebPConfigInit(&config);
    // Lossless frames, so the first frame decodes exactly and is expected with tolerance 0.
    config.lossless = 1;
    int timestamp = 0;
    for (const Pattern& frame : {Pattern(Blocks), Flat({0, 0, 0})}) {
        std::vector<std::uint8_t> pixels = RgbaPixels(48, 32, frame, false);
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = 48;
        picture.height = 32;
        WebPPictureImportRGBA(&picture, pixels.data(), 48 * 4);
        WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    // A null frame at the last timestamp ends the animation and gives the last frame its 100 ms.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    const QByteArray bytes(reinterpret_cast<const char*>(data.bytes), static_cast<qsizetype>(data.size));
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}

void AddWebps(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("webp/") + name, bytes, outcome);
    };
    const QByteArray lossless = EncodeWebp(13, 7, Grid, false, -1);
    add("lossless.webp", lossless, Opens(13, 7, Grid));
    add("lossless-alpha-over-white.webp", EncodeWebp(13, 7, Grid, true, -1),
        Opens(13, 7, [](int x, int y) { return OverWhite(Grid(x, y), AlphaAt(x, y)); }, 1));
    // Quality 95 lossy: tolerance 12.
    add("lossy.webp", EncodeWebp(48, 32, TintedBlocks, false, 95), Opens(48, 32, TintedBlocks, 12));
    add("lossy-alpha-over-white.webp", EncodeWebp(48, 32, TintedBlocks, true, 95),
        Opens(48, 32, [](int x, int y) { return OverWhite(TintedBlocks(x, y), AlphaAt(x, y)); }, 12));
    add("one-pixel.webp", EncodeWebp(1, 1, Grid, false, -1), Opens(1, 1, Grid));
    // Only the first frame, Blocks, is expected.
    add("animation-first-frame.webp", AnimatedWebp(), Opens(48, 32, Blocks));

    auto damaged = [&](const char* name, const QByteArray& f, const char* message) { add(name, f, Refused(message)); };
    // 12 bytes: RIFF, size and WEBP, no chunk.
    damaged("only-the-riff-header.webp", lossless.left(12), "文件在图像结束之前就结束了");
    damaged("cut-in-the-pixels.webp", lossless.left(lossless.size() - 10), "文件在图像结束之前就结束了");
    {
        QByteArray f = lossless;
        // 20 is the 12-byte RIFF header plus the 8-byte chunk header: the first data byte of the
        // lossless chunk.
        f[20] = char(0x00);   // the lossless signature byte
        damaged("bad-lossless-signature.webp", f, "无法读取webp图像");
    }
    {
        // The lossless header: 14 bits each of width - 1 and height - 1.
        QByteArray f = EncodeWebp(48, 32, Blocks, false, -1);
        // 14 bits each of width - 1 and height - 1: 15999 | 15999 << 14.
        const std::uint32_t size = (16000 - 1) | std::uint32_t(16000 - 1) << 14;
        // Bytes 21 to 24, little-endian: the 28 size bits and 4 more bits above them.
        const std::uint32_t old = static_cast<unsigned char>(f[21]) | static_cast<unsigned char>(f[22]) << 8
                                  | static_cast<unsigned char>(f[23]) << 16 | std::uint32_t(static_cast<unsigned char>(f[24])) << 24;
        // The top 4 bits are kept and the 28 size bits replaced.
        Put32(f, 21, (old & 0xF0000000u) | size);
        // Drops the last 8 bytes.
        damaged("16000-squared-cut-in-the-pixels.webp", f.left(f.size() - 8), "文件在图像结束之前就结束了");
    }
}

// ---- GIF -------------------------------------------------------------------

struct Gif {
    int screenWidth = 13, screenHeight = 7;
    int left = 0, top = 0, width = 13, height = 7;
    int background = 0;                      // index into the global palette
    bool globalPalette = true, localPalette = false;
    bool interlaced = false;
    // -1 writes no graphics control extension; otherwise each frame marks that index transparent.
    int transparent = -1;
    // Frames after the first are all index 0.
    int frames = 1;
    std::function<int(int x, int y)> index = [](int x, int y) { return IndexAt(x, y, 256); };
};

// Appends to the QByteArray held in UserData and reports every byte as written.
int WriteGifBytes(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

// Writes with giflib into a QByteArray: screen descriptor with an optional global map, then for
// each frame an optional control extension, the image descriptor and the rows.
QByteArray EncodeGif(const Gif& g)
{
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteGifBytes, &error);
    // One 256-colour map from PaletteColour, used as the global map, the local one or both.
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = PaletteColour(i);
        colours[i] = {GifByteType(c[0]), GifByteType(c[1]), GifByteType(c[2])};
    }
    ColorMapObject* palette = GifMakeMapObject(256, colours.data());
    // GIF89a, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8 and the background index.
    EGifPutScreenDesc(gif, g.screenWidth, g.screenHeight, 8, g.background, g.globalPalette ? palette : nullptr);
    for (int frame = 0; frame < g.frames; ++frame) {
        if (g.transparent >= 0) {
            // Disposal unspecified, no user input, a delay of 10 hundredths, and the transparent
            // index.
            GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, 10, g.transparent};
            GifByteType block[4];
            EGifGCBToExtension(&control, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        }
        EGifPutImageDesc(gif, g.left, g.top, g.width, g.height, g.interlaced, g.localPalette ? palette : nullptr);
        // Interlaced rows go in the order of the passes.
        std::vector<int> rows;
        if (g.interlaced) {
            // For 19 rows: 0, 8, 16, then 4, 12, then 2, 6, 10, 14, 18, then the odd rows.
            for (const auto& pass : {std::array<int, 2>{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = pass[0]; y < g.height; y += pass[1])
                    rows.push_back(y);
        } else {
            for (int y = 0; y < g.height; ++y)
                rows.push_back(y);
        }
        for (int y : rows) {
            std::vector<GifPixelType> line(g.width);
            for (int x = 0; x < g.width; ++x)
                line[x] = GifPixelType(frame == 0 ? g.index(x, y) : 0);
            EGifPutLine(gif, line.data(), g.width);
        }
    }
    // Writes the trailer and frees gif; the map is freed after.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    return out;
}

void AddGifs(Corpus& corpus)
{
    auto add = [&](const char* name, const QByteArray& bytes, const Outcome& outcome) {
        corpus.Add(QString("gif/") + name, bytes, outcome);
    };
    const Gif base;
    add("global-palette.gif", EncodeGif(base), Opens(13, 7, Indexed(256)));
    {
        Gif g = base;
        g.globalPalette = false;
        g.localPalette = true;
        add("local-palette.gif", EncodeGif(g), Opens(13, 7, Indexed(256)));
        g = base;
        g.interlaced = true;
        // 19 rows, so each of the four passes has rows.
        g.height = g.screenHeight = 19;
        add("interlaced.gif", EncodeGif(g), Opens(13, 19, Indexed(256)));
        g = base;
        g.frames = 2;   // the second frame is of colour 0
        add("two-frames.gif", EncodeGif(g), Opens(13, 7, Indexed(256)));
    }
    {
        // Transparent pixels, and the screen around a smaller frame, show the
        // background colour.
        Gif g = base;
        g.transparent = 5;
        g.background = 9;
        g.screenWidth = 17;
        g.screenHeight = 10;
        g.left = 3;
        g.top = 2;
        add("transparency-over-the-background.gif", EncodeGif(g), Opens(17, 10, [](int x, int y) {
                // The 13 x 7 frame covers x 3 to 15 and y 2 to 8 of the 17 x 10 screen; outside is
                // background 9, and index 5 inside shows 9 too.
                const bool inside = x >= 3 && x < 16 && y >= 2 && y < 9;
                const int index = inside ? IndexAt(x - 3, y - 2, 256) : 9;
                return PaletteColour(index == 5 ? 9 : index);
            }));
    }
    {
        Gif g = base;
        g.width = g.height = g.screenWidth = g.screenHeight = 1;
        add("one-pixel.gif", EncodeGif(g), Opens(1, 1, Indexed(256)));
    }

    auto damaged = [&](const char* name, const QByteArray& f, const char* message) { add(name, f, Refused(message)); };
    const QByteArray whole = EncodeGif(base);
    // The 6-byte signature alone.
    damaged("only-the-signature.gif", whole.left(6), "文件在图像结束之前就结束了");
    // 20 bytes short.
    damaged("cut-in-the-pixels.gif", whole.left(whole.size() - 20), "文件在图像结束之前就结束了");
    damaged("without-a-frame.gif", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), "没有图像");
    // Neither a global nor a local palette, which giflib will not write.
    damaged("without-a-palette.gif",
            QByteArray("GIF89a\x0D\x00\x07\x00\x00\x00\x00" ",\x00\x00\x00\x00\x0D\x00\x07\x00\x00"
                       "\x02\x02\x4C\x01\x00;", 30),
            "没有调色板");
    {
        Gif g = base;
        g.screenWidth = g.screenHeight = g.width = g.height = 16000;
        // Varied indices over 16000 x 16000, so the pixel data runs far past the 4000 bytes kept.
        g.index = [](int x, int y) { return (x * 7 + y * 13) & 255; };
        const QByteArray f = EncodeGif(g);
        damaged("16000-squared-cut-in-the-pixels.gif", f.left(4000), "文件在图像结束之前就结束了");
    }
}

void AddOthers(Corpus& corpus)
{
    // Every file here gets the same refusal.
    const Outcome notAPicture = Refused("不是jpeg、bmp、png、tiff、webp或gif图像");
    // Zero bytes.
    corpus.Add("other/empty.bmp", QByteArray(), notAPicture);
    corpus.Add("other/text.jpg", "neither a BMP, nor a JPEG, nor a PNG file", notAPicture);
    // A RIFF container whose form is WAVE, not WEBP.
    corpus.Add("other/sound.webp", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12), notAPicture);
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit 2 for wrong usage, 1 when a file or the table cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The table starts empty and fills as each Add* call writes its files.
    Corpus corpus{QDir(QString::fromLocal8Bit(argv[1])), {}};
    AddBmps(corpus);
    AddJpegs(corpus);
    AddPngs(corpus);
    AddTiffs(corpus);
    AddWebps(corpus);
    AddGifs(corpus);
    AddOthers(corpus);
    // Written last, so a run stopped inside Add never leaves a table; failing to open it returns 1
    // with the files already written.
    QFile table(corpus.root.filePath("outcomes.tsv"));
    if (!table.open(QIODevice::WriteOnly))
        return 1;
    // The header names both row layouts, the opening one and the refused one.
    table.write("# file\toutcome\twidth\theight\tcomparison | file\trefused\tpart of the message\n");
    table.write(QByteArray::fromStdString(corpus.table));
    return 0;
}
