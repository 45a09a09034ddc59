// Previews for the open dialog: scaled to fit with the aspect kept, colours
// intact, and an empty result for anything that is not a usable picture.
#include "platform/dialogs.h"
#include "platform/picture_preview.h"
#include "raster/bitmap.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_ui.h"

#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The fixed box that every preview must fit.
const QSize Box(200, 200);

class PicturePreviewTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // Uses EXPECT rather than ASSERT because ASSERT cannot return from a function that returns a
    // value; the path is returned even when the write fails.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A BMP in quadrants: red, green over blue, white.
    QString WriteQuadrantBmp(const QString& name, int width, int height) const
    {
        TBitmap picture;
        MakePicture(picture, width, height, [&](int x, int y) {
            // Uses integer halves: for width 400, column 200 onward is the right half, and for an
            // odd width such as 5 the right half is one column wider.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            if (!bottom)
                return right ? PackColor(0, 255, 0) : PackColor(255, 0, 0);
            return right ? clWhite : PackColor(0, 0, 255);
        });
        picture.SaveToFile(PathOf(name));
        return PathOf(name);
    }

private:
    // The temporary folder and every file in it are removed when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Each channel may differ by up to the tolerance, which leaves room for JPEG's colour loss.
void ExpectColourNear(const QImage& image, int x, int y, QColor expected, int tolerance)
{
    const QColor actual = image.pixelColor(x, y);
    EXPECT_LE(std::abs(actual.red() - expected.red()), tolerance) << x << "," << y;
    EXPECT_LE(std::abs(actual.green() - expected.green()), tolerance) << x << "," << y;
    EXPECT_LE(std::abs(actual.blue() - expected.blue()), tolerance) << x << "," << y;
}

TEST_F(PicturePreviewTest, BmpAndJpegShowScaledWithTheirColours)
{
    const QString bmp = WriteQuadrantBmp("quadrants.bmp", 400, 300);
    const QString jpeg = PathOf("quadrants.jpg");
    ASSERT_TRUE(QImage(bmp).save(jpeg, "JPG", 95));

    for (const QString& path : {bmp, jpeg}) {
        SCOPED_TRACE(path.toStdString());
        const PicturePreview preview = LoadPicturePreview(path, Box);
        ASSERT_FALSE(preview.IsEmpty());
        EXPECT_EQ(preview.pictureSize, QSize(400, 300));
        // 400 × 300 halves to 200 × 150 to fit the 200 × 200 box. The sampled points sit at the
        // quadrant centres: 50 and 150 across, and 37 and 112 down (150 / 4 = 37.5 and 3 × 150 / 4
        // = 112.5, truncated).
        EXPECT_EQ(preview.thumbnail.size(), QSize(200, 150));
        ExpectColourNear(preview.thumbnail, 50, 37, Qt::red, 24);
        ExpectColourNear(preview.thumbnail, 150, 37, Qt::green, 24);
        ExpectColourNear(preview.thumbnail, 50, 112, Qt::blue, 24);
        ExpectColourNear(preview.thumbnail, 150, 112, Qt::white, 24);
    }
}

TEST_F(PicturePreviewTest, ThumbnailFitsTheBoxWithTheAspectKept)
{
    struct Case {
        QSize picture;
        QSize thumbnail;
    };
    // Worked cases: 1000 × 100 scales by 0.2 to 200 × 20, and 100 × 500 by 0.4 to 40 × 200. 2000 ×
    // 2 scaled by 0.1 would be 0.2 rows, so it is kept at one row.
    const Case cases[] = {
        {{1000, 100}, {200, 20}},   // wide
        {{100, 500}, {40, 200}},    // tall
        {{600, 600}, {200, 200}},   // square
        {{50, 30}, {50, 30}},       // smaller than the box: not enlarged
        {{2000, 2}, {200, 1}},      // thin: still one row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        // Every case overwrites the same file, so the preview reads the size that was just
        // written.
        const QString path = WriteQuadrantBmp("sized.bmp", c.picture.width(), c.picture.height());
        const PicturePreview preview = LoadPicturePreview(path, Box);
        EXPECT_EQ(preview.pictureSize, c.picture);
        EXPECT_EQ(preview.thumbnail.size(), c.thumbnail);
    }
}

TEST_F(PicturePreviewTest, UnusableFilesGiveAnEmptyPreview)
{
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same noise on every run, so a failure repeats.
    QRandomGenerator generator(7);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    TBitmap picture;
    MakeVariedPicture(picture, 128, 128);
    picture.SaveToFile(PathOf("whole.bmp"));
    const QByteArray bmp = ReadFile(PathOf("whole.bmp"));
    ASSERT_TRUE(picture.AsQImage().save(PathOf("whole.jpg"), "JPG"));
    const QByteArray jpeg = ReadFile(PathOf("whole.jpg"));

    const QString paths[] = {
        WriteFile("noise.bmp", noise),
        WriteFile("noise.jpg", noise),
        WriteFile("empty.bmp", {}),
        WriteFile("truncated.bmp", bmp.left(bmp.size() * 3 / 4)),
        WriteFile("truncated.jpg", jpeg.left(jpeg.size() * 3 / 4)),
        PathOf("missing.bmp"),
        PathOf("."),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(LoadPicturePreview(path, Box).IsEmpty());
    }
}

// A complete 8-bit run-length BMP of width x height whose data ends the
// picture at once: it decodes without error whatever size it claims.
QByteArray EmptyRunLengthBmp(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // File header: total size 64, reserved 0, pixel data at 62, which is 14 header bytes + 40 info
    // bytes + 8 palette bytes.
    out << quint32(64) << quint32(0) << quint32(62);
    // Info header: width, height, one plane, 8 bits per pixel, compression 1 for 8-bit run length,
    // 2 data bytes, no resolution, 2 palette colours.
    out << quint32(40) << width << height << quint16(1) << quint16(8) << quint32(1) << quint32(2)
        << quint32(0) << quint32(0) << quint32(2) << quint32(0);
    out << quint32(0x000000) << quint32(0xFFFFFF);   // palette
    out << quint8(0) << quint8(1);                   // end of picture
    return bytes;
}

TEST_F(PicturePreviewTest, PicturesOverThePixelLimitAreRefusedFromTheHeader)
{
    // Qt's own allocation limit would also refuse these; lifted here so that
    // only the program's limit stands between the header and the decoder.
    const int previousLimit = QImageReader::allocationLimit();
    // A limit of 0 turns Qt's allocation limit off; the previous value is restored at the end of
    // the test.
    QImageReader::setAllocationLimit(0);

    const QString small = WriteFile("small.bmp", EmptyRunLengthBmp(300, 200));
    // 16000 × 16384 = 262,144,000 pixels, just over 256 million. The data ends at once, so only a
    // header check can refuse it.
    const QString huge = WriteFile("huge.bmp", EmptyRunLengthBmp(16000, 16384));   // 262 megapixels
    EXPECT_EQ(LoadPicturePreview(small, Box).pictureSize, QSize(300, 200));
    EXPECT_TRUE(LoadPicturePreview(huge, Box).IsEmpty());

    QImageReader::setAllocationLimit(previousLimit);
}

TEST(OpenPictureDialogTest, IsAnsweredThroughTheFileDialogHook)
{
    ScriptedUi ui;
    // The first dialog gets "chosen.jpg" and returns true; the empty second answer acts as a
    // cancel and returns false.
    ui.FileAnswers = {"chosen.jpg", ""};
    TOpenPictureDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "chosen.jpg");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(ui.FileDialogsShown, 2);
}

}  // namespace
