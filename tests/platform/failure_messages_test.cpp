// What the user reads when something fails: a Chinese sentence with Chinese
// punctuation, a library's or the system's own words in brackets after it.
#include "platform/application.h"
#include "raster/bmp_codec.h"
#include "raster/convert.h"
#include "raster/files.h"
#include "raster/picture_file.h"
#include "tests/support/named_pipe.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_ui.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

// Clears the scripted display's list, runs the call under RunGuarded and returns the single
// message shown. Any other count comes back as a note such as "(2 error displays)", so a case that
// shows nothing, or shows twice, fails with a readable value.
QString ShownFor(ScriptedUi& ui, const std::function<void()>& failing)
{
    ui.Errors.clear();
    Application::RunGuarded(failing);
    return ui.Errors.size() == 1 ? ui.Errors[0].Message : QString("(%1 error displays)").arg(ui.Errors.size());
}

TEST(FailureMessages, TheErrorDisplayShowsChineseSentences)
{
    ScriptedUi ui;
    QTemporaryDir folder;
    TBitmap picture;
    MakeVariedPicture(picture, 64, 48);
    const QString wholeJpeg = folder.filePath("whole.jpg"), truncatedJpeg = folder.filePath("truncated.jpg");
    ASSERT_TRUE(picture.AsQImage().convertToFormat(QImage::Format_RGB888).save(wholeJpeg, "JPG"));
    // Dropping the last 200 bytes makes the JPEG decoder run out of data, and the library's
    // premature-end reason goes in the brackets.
    WriteWholeFile(truncatedJpeg, ReadWholeFile(wholeJpeg).chopped(200));
    QByteArray hugeBmp = EncodeBmp24(picture);
    // Offsets 18 and 22 of a BMP hold the info header's width and height. 100000 × 100000 is 10^10
    // pixels, far over the 256-million limit the message names, so the decoder must refuse it from
    // the header alone.
    const qint32 huge = 100000;
    std::memcpy(hugeBmp.data() + 18, &huge, 4);
    std::memcpy(hugeBmp.data() + 22, &huge, 4);
    const QString pipe = folder.filePath("pipe.bmp");
    // The named pipe would block any reader; the check after the cases shows ReadWholeFile refused
    // it without opening it for reading.
    const NamedPipe pipeFile(pipe);
    ASSERT_TRUE(pipeFile.Created());
    TBitmap target;

    // Each case pairs a label, a call that fails and the exact text expected on the display.
    const struct {
        const char* what;
        std::function<void()> failing;
        QString shown;
    } cases[] = {
        {"a truncated JPEG", [&] { ReadPictureFile(truncatedJpeg, target); },
         "无法读取JPEG图像（Premature end of JPEG file）。"},
        {"a picture too large", [&] { DecodePicture(hugeBmp, "huge.bmp", target); },
         "图像太大：100000 × 100000像素，最多只能打开256百万像素的图像。"},
        {"contrast a", [] { StrToSingle("xyz"); }, "“xyz”不是有效的数值。"},
        {"a whole number", [] { StrToInt("abc"); }, "“abc”不是有效的整数。"},
        {"a named pipe", [&] { ReadWholeFile(pipe); }, "无法打开文件“" + pipe + "”：它不是普通文件。"},
        {"no picture", [&] { DecodePicture("text", "a.txt", target); },
         "文件“a.txt”不是JPEG、BMP、PNG、TIFF、WebP或GIF图像。"},
        {"memory running out", [] { throw std::bad_alloc(); }, "内存不足，无法完成操作。"},
        {"a fault of the program", [] { throw std::logic_error("vector::at"); }, "程序内部出错（vector::at）。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownFor(ui, c.failing), c.shown) << c.what;
    EXPECT_FALSE(pipeFile.WasOpenedForReading());

    // The system's reason, whatever its language, stands in brackets.
    const QString denied = ShownFor(ui, [] { WriteWholeFile("/proc/x.bmp", "BM"); });
    // /proc refuses new files, so creation fails with the system's own reason. Only the fixed text
    // around the brackets is checked, and the size check keeps the brackets from being empty.
    EXPECT_TRUE(denied.startsWith("无法创建文件“/proc/x.bmp”（")) << denied.toStdString();
    EXPECT_TRUE(denied.endsWith("）。")) << denied.toStdString();
    EXPECT_GT(denied.size(), QString("无法创建文件“/proc/x.bmp”（）。").size());
}

}  // namespace
