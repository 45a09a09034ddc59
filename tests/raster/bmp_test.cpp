// Reading BMP files of every common variant from hand-built bytes, writing
// 24-bit files, and refusing damaged ones without touching the target.
#include "raster/bitmap.h"
#include "raster/bmp_codec.h"
#include "raster/exceptions.h"
#include "tests/support/pictures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

void Put16(QByteArray& b, std::uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
// Palette entries as B, G, R (and a zero byte unless three bytes each).
QByteArray Palette(std::initializer_list<TColor> colors, int entryBytes = 4)
{
    QByteArray b;
    for (TColor c : colors) {
        b.append(char(BlueOf(c)));
        b.append(char(GreenOf(c)));
        b.append(char(RedOf(c)));
        if (entryBytes == 4)
            b.append('\0');
    }
    return b;
}

struct InfoHeader {
    InfoHeader(int w, int h, int bits, std::uint32_t compressionCode = 0, std::uint32_t colors = 0,
               int size = 40, std::vector<std::uint32_t> masks = {})
        : width(w), height(h), bitCount(bits), compression(compressionCode), colorsUsed(colors),
          headerSize(size), headerMasks(std::move(masks))
    {
    }
    int width;
    int height;
    int bitCount;
    std::uint32_t compression;
    std::uint32_t colorsUsed;
    int headerSize;                           // 40, or 108/124 with masks inside
    std::vector<std::uint32_t> headerMasks;   // R, G, B, A for headers over 40 bytes
};

// A complete file: file header, info header, then `extra` (masks after a
// 40-byte header and/or the palette), then the pixel bytes.
QByteArray InfoBmp(const InfoHeader& h, const QByteArray& extra, const QByteArray& pixels)
{
    QByteArray info;
    Put32(info, h.headerSize);
    Put32(info, std::uint32_t(h.width));
    Put32(info, std::uint32_t(h.height));
    Put16(info, 1);
    Put16(info, h.bitCount);
    Put32(info, h.compression);
    Put32(info, pixels.size());
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, h.colorsUsed);
    Put32(info, 0);
    for (std::uint32_t m : h.headerMasks)
        Put32(info, m);
    while (info.size() < h.headerSize)
        info.append('\0');
    QByteArray file("BM");
    const int offset = 14 + info.size() + extra.size();
    Put32(file, offset + pixels.size());
    Put32(file, 0);
    Put32(file, offset);
    return file + info + extra + pixels;
}

// The old 12-byte header: 16-bit sizes, 3-byte palette entries.
QByteArray CoreBmp(int width, int height, int bitCount, const QByteArray& palette, const QByteArray& pixels)
{
    QByteArray info;
    Put32(info, 12);
    Put16(info, width);
    Put16(info, height);
    Put16(info, 1);
    Put16(info, bitCount);
    QByteArray file("BM");
    const int offset = 14 + 12 + palette.size();
    Put32(file, offset + pixels.size());
    Put32(file, 0);
    Put32(file, offset);
    return file + info + palette + pixels;
}

// Colours with three different channels, so swapped channels show.
constexpr TColor A = PackColor(0x12, 0x34, 0x56);
constexpr TColor B = PackColor(0xAB, 0xCD, 0xEF);
constexpr TColor C = PackColor(0xF0, 0x0F, 0x80);
constexpr TColor D = PackColor(0x01, 0xFE, 0x7F);

struct DecodeCase {
    std::string name;
    QByteArray file;
    int width;
    int height;
    std::vector<TColor> expected;   // top row first
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

std::vector<DecodeCase> DecodeCases()
{
    std::vector<DecodeCase> cases;

    // 1 bpp, 10 pixels wide: two bytes of bits plus padding; rows bottom-up.
    cases.push_back({"OneBit",
                     InfoBmp({10, 2, 1}, Palette({A, B}),
                             Bytes({0x4E, 0x40, 0, 0,      // bottom: 0100111001
                                    0xB1, 0x80, 0, 0})),   // top:    1011000110
                     10, 2,
                     {B, A, B, B, A, A, A, B, B, A,
                      A, B, A, A, B, B, B, A, A, B}});

    // 4 bpp, 3 pixels: the odd last pixel sits in a high nibble.
    cases.push_back({"FourBit",
                     InfoBmp({3, 2, 4, 0, 4}, Palette({A, B, C, D}),
                             Bytes({0x32, 0x10, 0, 0,
                                    0x01, 0x20, 0, 0})),
                     3, 2,
                     {A, B, C,
                      D, C, B}});

    // 8 bpp with a short palette (colours used = 3).
    cases.push_back({"EightBit",
                     InfoBmp({5, 2, 8, 0, 3}, Palette({A, B, C}),
                             Bytes({2, 2, 1, 0, 1, 0, 0, 0,
                                    0, 1, 2, 0, 0, 0, 0, 0})),
                     5, 2,
                     {A, B, C, A, A,
                      C, C, B, A, B}});

    // RLE8: runs, an odd literal run (padded), end of line, a move that
    // skips pixels (colour 0 there) and the end mark. Rows bottom-up.
    cases.push_back({"Rle8",
                     InfoBmp({6, 4, 8, 1}, Palette({A, B, C, D}),
                             Bytes({4, 1, 2, 2, 0, 0,            // row 0: 1 1 1 1 2 2
                                    0, 3, 3, 1, 2, 0, 3, 3, 0, 0,  // row 1: 3 1 2 3 3 3
                                    1, 2, 0, 2, 2, 1,            // row 2: 2, then move 2 right, 1 down
                                    2, 1, 0, 1})),               // row 3: from x=3: 1 1; end
                     6, 4,
                     {A, A, A, B, B, A,
                      C, A, A, A, A, A,
                      D, B, C, D, D, D,
                      B, B, B, B, C, C}});

    // RLE4: a run alternating two nibbles, end of line, a move right and an
    // odd literal run; the file stops at the end mark without a final end of line.
    cases.push_back({"Rle4",
                     InfoBmp({5, 2, 4, 2}, Palette({A, B, C, D}),
                             Bytes({5, 0x12, 0, 0,                // row 0: 1 2 1 2 1
                                    0, 2, 2, 0, 0, 3, 0x31, 0x20,  // row 1: move 2, then 3 1 2
                                    0, 1})),
                     5, 2,
                     {A, A, D, B, C,
                      B, C, B, C, B}});

    // RLE8 whose data stop right after the last row's pixels, with neither
    // end of line nor end mark: complete, so accepted.
    cases.push_back({"Rle8WithoutEndMarks",
                     InfoBmp({3, 2, 8, 1}, Palette({A, B, C}), Bytes({3, 1, 0, 0, 2, 2, 1, 0})),
                     3, 2,
                     {C, C, A,
                      B, B, B}});

    // 16 bpp without masks: 5-5-5, widened so 31 -> 255 and 16 -> 132.
    cases.push_back({"SixteenBit555",
                     InfoBmp({3, 1, 16}, {},
                             Bytes({0x10, 0x7C, 0xE0, 0x03, 0xFF, 0x7F, 0, 0})),
                     3, 1,
                     {PackColor(255, 0, 132), PackColor(0, 255, 0), PackColor(255, 255, 255)}});

    // 16 bpp 5-6-5 bit fields: green has 6 bits (32 -> 130).
    {
        QByteArray masks;
        Put32(masks, 0xF800);
        Put32(masks, 0x07E0);
        Put32(masks, 0x001F);
        cases.push_back({"SixteenBit565",
                         InfoBmp({3, 1, 16, 3}, masks,
                                 Bytes({0x00, 0xF8, 0x10, 0x04, 0xE0, 0x07, 0, 0})),
                         3, 1,
                         {PackColor(255, 0, 0), PackColor(0, 130, 132), PackColor(0, 255, 0)}});
    }

    // 24 bpp, 3 pixels: 9 bytes plus 3 of padding per row.
    const QByteArray rows24 = Bytes({0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x80, 0x0F, 0xF0, 0, 0, 0,
                                     0x7F, 0xFE, 0x01, 0x56, 0x34, 0x12, 0x56, 0x34, 0x12, 0, 0, 0});
    cases.push_back({"TwentyFourBit", InfoBmp({3, 2, 24}, {}, rows24), 3, 2, {D, A, A, A, B, C}});
    // Negative height: rows top-down.
    cases.push_back({"TopDown", InfoBmp({3, -2, 24}, {}, rows24), 3, 2, {A, B, C, D, A, A}});
    // Some writers leave out the last row's padding at the end of the file.
    cases.push_back({"WithoutFinalPadding", InfoBmp({3, 2, 24}, {}, rows24.left(21)), 3, 2, {D, A, A, A, B, C}});

    // 32 bpp without masks: B, G, R and a fourth byte that is ignored,
    // whether zero or not.
    cases.push_back({"ThirtyTwoBit",
                     InfoBmp({2, 1, 32}, {}, Bytes({0x56, 0x34, 0x12, 0x00, 0xEF, 0xCD, 0xAB, 0x7F})),
                     2, 1,
                     {A, B}});

    // 32 bpp bit fields in R, G, B, X byte order after a 40-byte header.
    {
        QByteArray masks;
        Put32(masks, 0x000000FF);
        Put32(masks, 0x0000FF00);
        Put32(masks, 0x00FF0000);
        cases.push_back({"ThirtyTwoBitFields",
                         InfoBmp({2, 1, 32, 3}, masks, Bytes({0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0x00})),
                         2, 1,
                         {A, B}});
    }

    // Version 5 header holding the masks, alpha mask included; an alpha of
    // zero must not blacken the colour and an alpha of 0x80 must not scale it.
    cases.push_back({"ThirtyTwoBitVersion5Alpha",
                     InfoBmp({2, 1, 32, 3, 0, 124, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}}, {},
                             Bytes({0x56, 0x34, 0x12, 0x00, 0xEF, 0xCD, 0xAB, 0x80})),
                     2, 1,
                     {A, B}});

    // OS/2 core header, 8 bpp with 3-byte palette entries.
    cases.push_back({"Os2Core",
                     CoreBmp(3, 2, 8, Palette({A, B, C}, 3), Bytes({2, 1, 0, 0, 0, 1, 2, 0})),
                     3, 2,
                     {A, B, C,
                      C, B, A}});
    return cases;
}

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, GivesExactColours)
{
    const DecodeCase& c = GetParam();
    TBitmap bitmap;
    DecodeBmp(c.file, bitmap);
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    EXPECT_EQ(PixelsOf(bitmap), c.expected);
}

INSTANTIATE_TEST_SUITE_P(BmpVariants, BmpDecode, ::testing::ValuesIn(DecodeCases()),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// A raster whose every pixel differs in all three channels.
void FillPattern(TBitmap& b, int width, int height)
{
    b.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        TColor* row = b.MutableScanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = PackColor(x * 37 + y * 5, 255 - x * 11 - y * 3, (x * 7 + y * 13) ^ 0x5A);
    }
}

std::uint32_t Read32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

TEST(BmpEncode, WritesBottomUpPaddedRowsThatReadBackExactly)
{
    for (int width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(width);
        const int height = 3;
        TBitmap source;
        FillPattern(source, width, height);
        const QByteArray file = EncodeBmp24(source);

        const int stride = (width * 3 + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 54 + stride * height);
        EXPECT_EQ(file.left(2), QByteArray("BM"));
        EXPECT_EQ(Read32(file, 2), std::uint32_t(file.size()));
        EXPECT_EQ(Read32(file, 10), 54u);
        EXPECT_EQ(Read32(file, 14), 40u);
        EXPECT_EQ(Read32(file, 18), std::uint32_t(width));
        EXPECT_EQ(Read32(file, 22), std::uint32_t(height));   // positive: bottom-up
        EXPECT_EQ(Read32(file, 26), 24u << 16 | 1u);          // planes 1, 24 bits
        EXPECT_EQ(Read32(file, 30), 0u);                       // uncompressed
        // The first stored pixel is the bottom-left one, as B, G, R; padding is zero.
        const TColor bottomLeft = source.ScanLine(height - 1)[0];
        EXPECT_EQ(std::uint8_t(file[54]), BlueOf(bottomLeft));
        EXPECT_EQ(std::uint8_t(file[55]), GreenOf(bottomLeft));
        EXPECT_EQ(std::uint8_t(file[56]), RedOf(bottomLeft));
        for (int y = 0; y < height; ++y)
            for (int i = width * 3; i < stride; ++i)
                EXPECT_EQ(file[54 + y * stride + i], '\0');

        TBitmap back;
        DecodeBmp(file, back);
        ASSERT_EQ(back.Width(), width);
        ASSERT_EQ(back.Height(), height);
        EXPECT_EQ(PixelsOf(back), PixelsOf(source));

        // Qt's own reader agrees, so the file is not only readable by us.
        QImage qt;
        ASSERT_TRUE(qt.loadFromData(file, "BMP"));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const TColor c = source.ScanLine(y)[x];
                EXPECT_EQ(qt.pixel(x, y) & 0xFFFFFF, QRgb(RedOf(c) << 16 | GreenOf(c) << 8 | BlueOf(c)));
            }
    }
}

TEST(BmpEncode, RefusesAnEmptyRaster)
{
    TBitmap empty;
    EXPECT_THROW(EncodeBmp24(empty), PictureError);
}

TEST(BmpFile, SaveToFileAndLoadFromFileRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("picture.bmp");
    TBitmap source;
    FillPattern(source, 13, 6);
    source.SaveToFile(path);

    TBitmap loaded;
    FillPattern(loaded, 2, 2);
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Width(), 13);
    ASSERT_EQ(loaded.Height(), 6);
    EXPECT_EQ(PixelsOf(loaded), PixelsOf(source));
}

// Files written by Qt in the formats it writes (1, 8, 24 bits; Qt writes
// 32-bit images as 24-bit files) decode to the pixels Qt had.
TEST(BmpDecodeQtWritten, MatchesTheSourceImage)
{
    QImage rgb(11, 5, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb(x * 23, y * 50, (x * y * 9) & 0xFF));
    QImage mono(11, 5, QImage::Format_Mono);
    mono.setColor(0, qRgb(10, 20, 30));
    mono.setColor(1, qRgb(200, 150, 100));
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            mono.setPixel(x, y, (x + y) % 3 == 0);
    for (const QImage& image : {rgb, rgb.convertToFormat(QImage::Format_Indexed8), mono}) {
        SCOPED_TRACE(int(image.format()));
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        TBitmap bitmap;
        DecodeBmp(file, bitmap);
        ASSERT_EQ(bitmap.Width(), image.width());
        ASSERT_EQ(bitmap.Height(), image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb q = image.pixel(x, y);
                EXPECT_EQ(bitmap.ScanLine(y)[x], PackColor(qRed(q), qGreen(q), qBlue(q))) << x << "," << y;
            }
    }
}

struct BadCase {
    std::string name;
    std::function<QByteArray()> file;
    std::string messagePart;   // lower case
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

QByteArray Valid24()
{
    return InfoBmp({3, 2, 24}, {}, QByteArray(24, '\x40'));
}

QByteArray With32At(QByteArray file, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = char(value >> (8 * i));
    return file;
}

std::vector<BadCase> BadCases()
{
    return {
        {"WrongSignature", [] { QByteArray f = Valid24(); f[0] = 'G'; f[1] = 'I'; return f; }, "不是bmp图像"},
        {"EmptyFile", [] { return QByteArray(); }, "bmp文件是空的"},
        {"OnlySignature", [] { return QByteArray("BM"); }, "bmp文件不完整"},
        {"TruncatedInfoHeader", [] { return Valid24().left(30); }, "bmp文件不完整"},
        {"TruncatedPalette",
         [] { return InfoBmp({2, 2, 8, 0, 4}, Palette({A, B, C, D}), QByteArray(8, '\0')).left(54 + 6); },
         "调色板缺了一部分"},
        {"TruncatedPixelData", [] { return Valid24().chopped(8); }, "bmp文件不完整"},
        {"PixelOffsetPastTheEnd", [] { return With32At(Valid24(), 10, 5000); }, "bmp文件不完整"},
        {"PixelOffsetInsideTheHeader", [] { return With32At(Valid24(), 10, 20); }, "像素数据位置"},
        {"TruncatedRle8", [] { return InfoBmp({4, 2, 8, 1}, Palette({A, B}), Bytes({4, 1, 0, 0, 2})); }, "bmp文件不完整"},
        {"TruncatedRle4Literal",
         [] { return InfoBmp({6, 1, 4, 2}, Palette({A, B}), Bytes({0, 6, 0x11})); }, "bmp文件不完整"},
        {"AbsurdSize", [] { return InfoBmp({100000, 100000, 24}, {}, QByteArray(46, '\0')); }, "图像太大"},
        {"AbsurdTopDownSize", [] { return InfoBmp({100000, -100000, 24}, {}, QByteArray(46, '\0')); }, "图像太大"},
        {"ZeroWidth", [] { return InfoBmp({0, 2, 24}, {}, QByteArray(24, '\0')); }, "图像声明的尺寸"},
        {"NegativeWidth", [] { return InfoBmp({-3, 2, 24}, {}, QByteArray(24, '\0')); }, "图像声明的尺寸"},
        {"ZeroHeight", [] { return InfoBmp({3, 0, 24}, {}, QByteArray(24, '\0')); }, "图像声明的尺寸"},
        {"BitCount7", [] { return InfoBmp({3, 2, 7}, {}, QByteArray(24, '\0')); }, "每像素7位"},
        {"Compression7", [] { return InfoBmp({3, 2, 24, 7}, {}, QByteArray(24, '\0')); }, "压缩方式为7"},
        {"Rle8With24Bits", [] { return InfoBmp({3, 2, 24, 1}, {}, QByteArray(24, '\0')); }, "不相容"},
        {"BitFieldsWith24Bits", [] { return InfoBmp({3, 2, 24, 3}, QByteArray(12, '\xFF'), QByteArray(24, '\0')); },
         "声明了位域"},
        {"ScatteredMask",
         [] {
             QByteArray masks;
             Put32(masks, 0xF0F0);
             Put32(masks, 0x0F00);
             Put32(masks, 0x000F);
             return InfoBmp({2, 1, 16, 3}, masks, QByteArray(4, '\0'));
         },
         "位域掩码"},
        {"HeaderSize20", [] { return With32At(Valid24(), 14, 20); }, "文件头长度为20字节"},
    };
}

class BmpBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BmpBadInput, ThrowsAClearErrorAndKeepsTheTarget)
{
    TBitmap target;
    FillPattern(target, 4, 3);
    TBitmap before;
    before.Assign(target);
    try {
        DecodeBmp(GetParam().file(), target);
        FAIL() << "no error";
    } catch (const PictureError& e) {
        EXPECT_NE(e.Message().toLower().toStdString().find(GetParam().messagePart), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(target.Width(), 4);
    EXPECT_EQ(target.Height(), 3);
    EXPECT_TRUE(target.SharesPixelsWith(before));
    EXPECT_EQ(PixelsOf(target), PixelsOf(before));
}

INSTANTIATE_TEST_SUITE_P(BmpDamaged, BmpBadInput, ::testing::ValuesIn(BadCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(BmpFile, LoadFromFileOfAMissingFileThrowsFileError)
{
    QTemporaryDir dir;
    TBitmap target;
    EXPECT_THROW(target.LoadFromFile(dir.filePath("absent.bmp")), FileError);
}

}  // namespace
