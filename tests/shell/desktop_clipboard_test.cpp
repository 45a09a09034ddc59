// The clipboard rule on the off-screen platform, whose clipboard stays
// inside the process: both copy commands put the block on the desktop's
// clipboard; a paste takes a picture another program put there after the
// program's last copy, else the program's own copy, which no outside picture
// replaces; 来自剪贴板 opens the clipboard's picture, alpha over white, or
// says that it holds none.
#include "tests/shell/main_window_fixture.h"

#include "tests/support/pictures.h"
#include "tools/tool_controller.h"
#include "tools/tool_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

class DesktopClipboardRule : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        TBitmap picture;
        MakeVariedPicture(picture, 30, 20);
        document_ = main_->OpenPicture(picture, "picture");
        main_->Tools().Choose(ToolSelect);
    }
    // What another program puts on the clipboard.
    static QImage External(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 20, y * 30, 99));
        return image;
    }
    static std::vector<TColor> PixelsOfImage(const QImage& image)
    {
        std::vector<TColor> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels.push_back(PackColor(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))));
        return pixels;
    }
    std::vector<TColor> Pasted() { return PixelsOf(document_->PasteLayer().Picture()); }
    TForm2* document_ = nullptr;
};

TEST_F(DesktopClipboardRule, BothCopiesPublishAndAPasteTakesTheNewerPicture)
{
    // The main menu's copy, then the marquee menu's.
    main_->Tools().SetSelection({2, 3, 12, 9});
    Click("N48");
    const std::vector<TColor> first = PixelsOf(Shared().Clipboard.Picture);
    EXPECT_EQ(PixelsOfImage(QGuiApplication::clipboard()->image()), first);
    main_->Tools().SetSelection({0, 0, 4, 4});
    main_->Tools().CopyFromMarquee(*document_);
    const std::vector<TColor> own = PixelsOf(Shared().Clipboard.Picture);
    EXPECT_EQ(PixelsOfImage(QGuiApplication::clipboard()->image()), own);
    main_->N49Click();
    EXPECT_EQ(Pasted(), own);

    // Another program's picture, after the copy, is what pastes, from
    // either menu; the program's own copy stays.
    const QImage external = External(7, 5);
    QGuiApplication::clipboard()->setImage(external);
    main_->N49Click();
    EXPECT_EQ(Pasted(), PixelsOfImage(external));
    main_->Tools().Paste(*document_);
    EXPECT_EQ(Pasted(), PixelsOfImage(external));
    EXPECT_EQ(PixelsOf(Shared().Clipboard.Picture), own);

    // Text from another program leaves the program's copy to paste; so does
    // the program's next copy.
    QGuiApplication::clipboard()->setText("words");
    main_->N49Click();
    EXPECT_EQ(Pasted(), own);
    QGuiApplication::clipboard()->setImage(external);
    Click("N48");
    main_->N49Click();
    EXPECT_EQ(Pasted(), own);
    EXPECT_TRUE(ui_->Errors.empty());
}

TEST_F(DesktopClipboardRule, FromTheClipboardOpensItsPictureOverWhiteOrSaysItHoldsNone)
{
    QGuiApplication::clipboard()->setText("no picture");
    Click("FromClipboard");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    EXPECT_EQ(ui_->Errors[0].Message, "剪贴板里没有图像。");
    EXPECT_EQ(DocumentWindowCount(), 1);

    // Half-transparent red over white is pink; clear pixels are white.
    QImage translucent(3, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(255, 0, 0, 255));
    translucent.setPixel(1, 0, qRgba(255, 0, 0, 128));
    translucent.setPixel(2, 0, qRgba(0, 0, 0, 0));
    QGuiApplication::clipboard()->setImage(translucent);
    Click("FromClipboard");
    ASSERT_EQ(DocumentWindowCount(), 2);
    TForm2* opened = Shared().ActiveDocument();
    EXPECT_EQ(opened->windowTitle(), "剪贴板");
    EXPECT_EQ(opened->Document().History.ListLines(), QStringList{"→打开"});
    EXPECT_EQ(PixelsOf(opened->Document().ShownBitmap()),
              (std::vector<TColor>{PackColor(255, 0, 0), PackColor(255, 127, 127), PackColor(255, 255, 255)}));
}

}  // namespace
