// PNG files: every colour type read into RGB, a round trip, and damaged or
// oversized files refused before anything is shown.
#include "raster/exceptions.h"
#include "raster/picture_file.h"
#include "raster/png_codec.h"
#include "tests/support/pictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Encodes the image with Qt's own PNG writer into memory, so the decoder under test reads files
// another program wrote; a failed save is only reported through EXPECT_TRUE and the bytes
// collected so far are still returned.
QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// The decoded pixels, after checking the decoded size.
std::vector<TColor> DecodedPixels(const QByteArray& png, int width, int height)
{
    TBitmap picture;
    // DecodePng fills the bitmap passed to it; the size checks use EXPECT rather than ASSERT, so a
    // wrong size still returns the pixels for the caller's comparison.
    DecodePng(png, picture);
    EXPECT_EQ(picture.Width(), width);
    EXPECT_EQ(picture.Height(), height);
    return PixelsOf(picture);
}

TEST(Png, EveryColourTypeBecomesTheSameRgbPixels)
{
    // Colours that survive every format below unchanged.
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0x12, 0x34, 0x56), qRgb(200, 10, 77)};
    QImage rgb(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rgb.setPixel(x, y, colours[(x + 2 * y) % 4]);
    // Builds the expected pixels row by row from the top left, keeping only red, green and blue,
    // so any alpha in the image plays no part in the comparison.
    const auto expected = [&](const QImage& image) {
        std::vector<TColor> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                pixels.push_back(PackColor(qRed(c), qGreen(c), qBlue(c)));
            }
        return pixels;
    };
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"rgb", rgb},
        {"palette", rgb.convertToFormat(QImage::Format_Indexed8)},
        {"grey", rgb.convertToFormat(QImage::Format_Grayscale8)},
        {"grey 16", rgb.convertToFormat(QImage::Format_Grayscale16)},
        {"rgb 16", rgb.convertToFormat(QImage::Format_RGBX64)},
        {"rgba", rgb.convertToFormat(QImage::Format_ARGB32)},
        {"one bit", rgb.convertToFormat(QImage::Format_Mono)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is compared with its own image converted back to RGB32 rather than with rgb,
        // so every format is judged against what Qt itself stored for it.
        EXPECT_EQ(DecodedPixels(PngOf(c.image), 5, 3), expected(c.image.convertToFormat(QImage::Format_RGB32)));
    }
}

TEST(Png, ATransparentPixelKeepsTheColourUnderIt)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    // Alpha 0 and 128 are written, and the expected pixels are the plain stored colours, so the
    // decoder must neither premultiply nor blend with a background.
    image.setPixel(0, 0, qRgba(10, 20, 30, 0));
    image.setPixel(1, 0, qRgba(40, 50, 60, 128));
    EXPECT_EQ(DecodedPixels(PngOf(image), 2, 1), (std::vector<TColor>{PackColor(10, 20, 30), PackColor(40, 50, 60)}));
}

TEST(Png, WritingAndReadingBackGivesTheSamePixels)
{
    TBitmap picture;
    MakeVariedPicture(picture, 37, 11);
    // The round trip goes through the codec's own writer and reader, then through Qt as a second
    // reader, sampling the fourth pixel of row 4.
    const QByteArray png = EncodePng(picture);
    EXPECT_EQ(DecodedPixels(png, 37, 11), PixelsOf(picture));
    // Another reader sees the same picture.
    const QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(3, 4), qRgb(RedOf(picture.ScanLine(4)[3]), GreenOf(picture.ScanLine(4)[3]),
                                      BlueOf(picture.ScanLine(4)[3])));
}

// Replaces the IHDR's size and its checksum.
QByteArray WithSize(QByteArray png, quint32 width, quint32 height)
{
    // A PNG starts with an 8-byte signature, then the IHDR's 4-byte length and 4-byte type, so
    // width sits at byte 16 and height at 20; the CRC covers the type and the 13 data bytes (17
    // bytes from offset 12) and follows at 12 + 17 = 29.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    const quint32 crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

TEST(Png, DamagedTruncatedAndOversizedFilesAreRefusedAndChangeNothing)
{
    TBitmap sample;
    MakeVariedPicture(sample, 64, 64);
    const QByteArray good = EncodePng(sample);
    QByteArray corrupt = good;
    corrupt[good.size() / 2] = static_cast<char>(corrupt[good.size() / 2] ^ 0x55);   // inside the pixel data
    // good.size() - 12 removes exactly the IEND chunk (4 length bytes, 4 type bytes, no data,
    // 4-byte CRC); the 100000 x 100000 case is 10^10 pixels and must be refused with the size
    // message, not a read error.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"cut in the pixel data", good.left(good.size() / 2), "无法读取PNG图像：文件在图像结束之前就结束了"},
        {"cut in the header", good.left(20), "无法读取PNG图像：文件在图像结束之前就结束了"},
        {"no end chunk", good.left(good.size() - 12), "无法读取PNG图像：文件在图像结束之前就结束了"},
        {"damaged pixel data", corrupt, "无法读取PNG图像（"},
        {"too large", WithSize(good, 100000, 100000), "图像太大"},
        {"zero width", WithSize(good, 0, 10), "无法读取PNG图像（"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap target;
        // Each case decodes over a 3 x 2 picture, and the comparison after the attempt checks that
        // a refused file leaves the destination's pixels exactly as they were.
        MakeVariedPicture(target, 3, 2);
        const std::vector<TColor> before = PixelsOf(target);
        try {
            DecodePng(c.bytes, target);
            ADD_FAILURE() << "accepted";
        } catch (const PictureError& error) {
            EXPECT_TRUE(error.Message().contains(c.message)) << error.Message().toStdString();
        }
        EXPECT_EQ(PixelsOf(target), before);
    }
}

TEST(Png, PicturesAreToldApartByTheirFirstBytes)
{
    TBitmap sample;
    MakeVariedPicture(sample, 4, 3);
    TBitmap fromPng;
    // PNG bytes under a .bmp name still decode, so the format is chosen from the leading bytes
    // rather than the extension; unknown bytes under a .png name must fail with a message naming
    // the file.
    DecodePicture(EncodePng(sample), "a.bmp", fromPng);
    EXPECT_EQ(PixelsOf(fromPng), PixelsOf(sample));
    try {
        DecodePicture("TGA.......", "b.png", fromPng);
        ADD_FAILURE() << "accepted";
    } catch (const PictureError& error) {
        EXPECT_TRUE(error.Message().contains("b.png"));
    }
}

}  // namespace
