// The format table: the dialogs' filters keep their given texts with the
// new formats after them; every written format reads back as itself by its
// first bytes; a name gets the format its extension says, or none.
#include "raster/exceptions.h"
#include "raster/jpeg_encoder.h"
#include "raster/over_white.h"
#include "raster/picture_file.h"
#include "raster/picture_formats.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The All group's label names only two extensions, yet its pattern covers all eight. The save
// filter offers just BMP, PNG and JPEG. ReadFormatNames is the same list that appears in the
// refusal message checked further down.
TEST(PictureFormats, TheFiltersKeepTheirGivenTextsWithTheNewFormatsAfterThem)
{
    EXPECT_EQ(OpenFilter().toStdString(), "All (*.bmp,*.jpg)|*.jpg;*.jpeg;*.bmp;*.png;*.tif;*.tiff;*.webp;*.gif"
                            "|Jpg(*.jpg)|*.jpg;*.jpeg|Bitmap(*.bmp)|*.bmp|Png(*.png)|*.png"
                            "|Tiff(*.tif)|*.tif;*.tiff|WebP(*.webp)|*.webp|Gif(*.gif)|*.gif");
    EXPECT_EQ(SaveFilter().toStdString(), "BMP图像(*.bmp)|*.bmp|PNG图像(*.png)|*.png|JPEG图像(*.jpg *.jpeg)|*.jpg;*.jpeg");
    EXPECT_EQ(ReadFormatNames().toStdString(), "JPEG、BMP、PNG、TIFF、WebP或GIF");
}

// The name given to DecodePicture has an extension that belongs to no format, so the decoded
// picture has to come from the bytes.
TEST(PictureFormats, EveryWrittenFormatReadsBackAsItselfByItsFirstBytes)
{
    TBitmap picture;
    // Flat grey blocks of 16 x 16, which JPEG keeps within a few levels.
    MakePicture(picture, 64, 32, [](int x, int y) {
        // Gives eight blocks, four across and two down, with levels 0 to 210. Block (3, 1), for
        // instance, gets (3 + 4) * 30 = 210, which stays within a byte.
        const int v = (x / 16 + 4 * (y / 16)) * 30;
        return PackColor(v, v, v);
    });
    for (const PictureFormat* format : WrittenFormats()) {
        SCOPED_TRACE(format->Name.toStdString());
        QByteArray bytes;
        ByteArraySink sink(bytes);
        format->Write(picture, PictureWriteOptions{}, sink);
        EXPECT_EQ(FormatOfContent(bytes), format);
        TBitmap back;
        DecodePicture(bytes, "name.any", back);
        ASSERT_EQ(back.Width(), 64);
        ASSERT_EQ(back.Height(), 32);
        // Lossless formats exactly; JPEG within a few levels.
        const int tolerance = format->TakesQuality ? 4 : 0;
        // Compares the three colour bytes at shifts 0, 8 and 16 and ignores the top byte.
        for (int i = 0; i < 64 * 32; ++i)
            for (int shift : {0, 8, 16})
                ASSERT_LE(std::abs(int(back.Bits()[i] >> shift & 0xFF) - int(picture.Bits()[i] >> shift & 0xFF)),
                          tolerance)
                    << i;
    }
}

// Only the last extension of the last path part counts, in any case. A name with no extension is
// written as BMP. NameToSaveAs keeps a name that ends in a written extension and otherwise appends
// .png. So "photo.gif" becomes "photo.gif.png", and "dir.jpg/photo" becomes "dir.jpg/photo.png".
TEST(PictureFormats, ANameGetsTheWrittenFormatItsExtensionSaysOrIsRefused)
{
    const struct {
        const char* name;
        const char* format;     // null: refused
        const char* savedAs;    // the name saved from the dialog with PNG chosen
    } cases[] = {
        {"photo.png", "PNG", "photo.png"},         {"PHOTO.JPG", "JPEG", "PHOTO.JPG"},
        {"photo.jpeg", "JPEG", "photo.jpeg"},      {"photo.bmp", "BMP", "photo.bmp"},
        {"archive.png.bmp", "BMP", "archive.png.bmp"}, {"photo", "BMP", "photo.png"},
        {"photo.gif", nullptr, "photo.gif.png"},   {"scan.tif", nullptr, "scan.tif.png"},
        {"notes.txt", nullptr, "notes.txt.png"},   {"dir.jpg/photo", "BMP", "dir.jpg/photo.png"},
    };
    // The PNG entry stands for the format chosen in the save dialog.
    const PictureFormat* png = FormatOfExtension("x.png");
    ASSERT_NE(png, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameToSaveAs(c.name, *png), c.savedAs);
        if (c.format) {
            EXPECT_EQ(WrittenFormatOfName(c.name).Name, c.format);
            continue;
        }
        try {
            WrittenFormatOfName(c.name);
            ADD_FAILURE() << "not refused";
        } catch (const PictureError& error) {
            EXPECT_EQ(error.Message(), QString("无法保存为“%1”：程序只写扩展名为.bmp、.png、.jpg或.jpeg的图像文件")
                                           .arg(c.name));
        }
    }
}

// The content is a RIFF file that is not WebP, so the .webp name does not save it. The message
// names both the file and the readable formats.
TEST(PictureFormats, NoFormatOfTheseFirstBytesNamesTheFileAndTheFormats)
{
    TBitmap target;
    try {
        DecodePicture("RIFF\x04\x00\x00\x00WAVE", "sound.webp", target);
        ADD_FAILURE() << "not refused";
    } catch (const PictureError& error) {
        EXPECT_EQ(error.Message().toStdString(), "文件“sound.webp”不是JPEG、BMP、PNG、TIFF、WebP或GIF图像");
    }
}

// Quality 20 must give fewer bytes than 95 and a larger summed channel difference after decoding.
TEST(JpegWriting, QualityTradesSizeForLikenessAndASinkFailureComesThrough)
{
    TBitmap picture;
    MakeVariedPicture(picture, 64, 48);
    const QByteArray low = EncodeJpeg(picture, 20), high = EncodeJpeg(picture, 95);
    EXPECT_LT(low.size(), high.size());
    auto difference = [&](const QByteArray& bytes) {
        TBitmap back;
        DecodePicture(bytes, "x.jpg", back);
        long long sum = 0;
        for (int i = 0; i < 64 * 48; ++i)
            for (int shift : {0, 8, 16})
                sum += std::abs(int(back.Bits()[i] >> shift & 0xFF) - int(picture.Bits()[i] >> shift & 0xFF));
        return sum;
    };
    EXPECT_LT(difference(high), difference(low));

    // A sink whose Put throws FileError shows that EncodeJpeg lets that error through as a
    // FileError. An empty bitmap gives a PictureError instead.
    struct FullDisk : ByteSink {
        void Put(const char*, std::size_t) override { throw FileError("disk full"); }
    } full;
    EXPECT_THROW(EncodeJpeg(picture, 90, full), FileError);
    TBitmap empty;
    EXPECT_THROW(EncodeJpeg(empty, 90), PictureError);
}

// Each channel gains 255 minus alpha, capped at 0xFF. With alpha 0x80, each channel gains 127, so
// 0x40 becomes 0xBF. With alpha 0x10, the gain is 239: the 0xFF channel stays 0xFF, the zero
// channels become 0xEF, and the top byte ends as zero.
TEST(OverWhite, AlphaShowsWhiteThroughInProportion)
{
    // Premultiplied R, G, B, A as libtiff and libwebp give them.
    const struct {
        TColor in, out;
    } cases[] = {
        {0xFF102030u, 0x102030u},   // opaque: unchanged
        {0x00000000u, 0xFFFFFFu},   // clear: white
        {0x80402000u, 0xBF9F7Fu},   // half: each channel gains 127
        {0x10FF0000u, 0xFFEFEFu},   // blue above its alpha stays at white
    };
    for (const auto& c : cases) {
        TColor pixel = c.in;
        ComposePremultipliedOverWhite(&pixel, 1);
        EXPECT_EQ(pixel, c.out) << std::hex << c.in;
    }
}

}  // namespace
