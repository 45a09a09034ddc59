// The desktop's clipboard on a real X server, with xclip as the other
// program: a block copied in the program pastes there pixel for pixel, as
// PNG and as BMP, and a picture that xclip put there opens as a document
// and pastes into one, pixel for pixel, until the program copies again.
#include "raster/picture_file.h"
#include "raster/png_codec.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/pictures.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class DesktopClipboardOnX : public Capture {
protected:
    void SetUp() override
    {
        Capture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(QStandardPaths::findExecutable("xclip").isEmpty()) << "install-deps test installs xclip";
    }
    // Runs xclip on the clipboard while the event loop goes on, so that the
    // program can answer its requests; gives what xclip printed.
    QByteArray Xclip(const QStringList& arguments)
    {
        QProcess xclip;
        xclip.start("xclip", QStringList{"-selection", "clipboard"} + arguments);
        QElapsedTimer waited;
        waited.start();
        while (xclip.state() != QProcess::NotRunning && waited.elapsed() < 20000)
            QTest::qWait(20);
        EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
        return xclip.readAllStandardOutput();
    }
    TForm2& OpenVaried(int width, int height)
    {
        TBitmap picture;
        MakeVariedPicture(picture, width, height);
        return *main_->OpenPicture(picture, "picture");
    }
    void CopyBlock(const TSelection& selection)
    {
        main_->Tools().Choose(ToolSelect);
        main_->Tools().SetSelection(selection);
        Click("N48");
    }
    QTemporaryDir folder_;
};

TEST_F(DesktopClipboardOnX, ACopiedBlockPastesInAnotherProgramAsPngAndBmp)
{
    TForm2& document = OpenVaried(37, 23);
    CopyBlock({3, 2, 30, 20});
    const std::vector<TColor> block = PixelsOf(Shared().Clipboard.Picture);
    const QByteArray targets = Xclip({"-t", "TARGETS", "-o"});
    for (const char* type : {"image/png", "image/bmp"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(targets.contains(type)) << targets.toStdString();
        TBitmap pasted;
        DecodePicture(Xclip({"-t", type, "-o"}), "clipboard", pasted);
        EXPECT_EQ(pasted.Width(), 27);
        EXPECT_EQ(pasted.Height(), 18);
        EXPECT_EQ(PixelsOf(pasted), block);
    }
    EXPECT_EQ(document.Document().History.ListLines(), QStringList{"→打开"});
}

TEST_F(DesktopClipboardOnX, AnotherProgramsPictureOpensAndPastesUntilTheProgramCopiesAgain)
{
    TBitmap external;
    MakePicture(external, 19, 11, [](int x, int y) { return PackColor(x * 13, y * 23, 200 - x - y); });
    const QString file = folder_.filePath("shot.png");
    QFile png(file);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(EncodePng(external));
    png.close();
    TForm2& document = OpenVaried(40, 30);
    CopyBlock({0, 0, 5, 5});
    Xclip({"-t", "image/png", "-i", file});
    // The program learns of the new owner through the X server.
    QElapsedTimer waited;
    waited.start();
    while (!Shared().Clipboard.Desktop.ChangedSincePublished() && waited.elapsed() < 5000)
        QTest::qWait(20);
    ASSERT_TRUE(Shared().Clipboard.Desktop.ChangedSincePublished());

    Click("FromClipboard");
    TForm2* opened = Shared().ActiveDocument();
    ASSERT_NE(opened, &document);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), "剪贴板");
    EXPECT_EQ(opened->Document().History.ListLines(), QStringList{"→打开"});
    EXPECT_EQ(PixelsOf(opened->Document().ShownBitmap()), PixelsOf(external));

    main_->N49Click();
    EXPECT_EQ(PixelsOf(opened->PasteLayer().Picture()), PixelsOf(external));
    // The program's own copy is kept, and its next copy pastes again.
    EXPECT_EQ(Shared().Clipboard.Picture.Width(), 5);
    CopyBlock({1, 1, 8, 6});
    const std::vector<TColor> own = PixelsOf(Shared().Clipboard.Picture);
    main_->N49Click();
    EXPECT_EQ(PixelsOf(opened->PasteLayer().Picture()), own);
    EXPECT_TRUE(ui_->Errors.empty());
}

}  // namespace
