// Save as writes PNG when the name ends in ".png" and BMP otherwise, from
// the menu and from the tool bar, with the same success box; Qt's own save
// dialog offers BMP first and chosen, then PNG.
#include "tests/shell/main_window_fixture.h"

#include "raster/bmp_codec.h"
#include "raster/files.h"
#include "raster/png_codec.h"
#include "tests/support/pictures.h"
#include "tests/support/real_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

class SaveFormats : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TBitmap picture;
        MakeVariedPicture(picture, 21, 13);
        main_->OpenPicture(picture, "picture");
    }
    const TBitmap& Shown() const { return Shared().ActiveDocument()->Document().ShownBitmap(); }
    // The tool bar's Save as button, clicked through the window system.
    void ClickToolBarSaveAs()
    {
        const QToolButton& button = *main_->SpeedButton1;
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {},
                          button.mapTo(main_.get(), button.rect().center()));
    }
    // The picture in a saved file, read as the format its first bytes say;
    // empty when they say neither.
    static void ReadSaved(const QString& path, bool& png, TBitmap& picture)
    {
        const QByteArray bytes = ReadWholeFile(path);
        png = bytes.startsWith("\x89PNG\r\n\x1A\n");
        if (png)
            DecodePng(bytes, picture);
        else if (bytes.startsWith("BM"))
            DecodeBmp(bytes, picture);
    }
};

TEST_F(SaveFormats, APngNameWritesPngAnyOtherNameBmpFromTheMenuAndTheToolBar)
{
    const struct {
        const char* name;
        bool png;
    } names[] = {
        {"result.png", true}, {"RESULT.PNG", true}, {"photo.bmp.png", true},
        {"result.bmp", false}, {"result", false}, {"archive.png.bmp", false}, {"result.png.", false},
    };
    QStringList written;
    for (bool toolBar : {false, true}) {
        for (const auto& n : names) {
            const QString name = QString(toolBar ? "bar-" : "menu-") + n.name;
            SCOPED_TRACE(name.toStdString());
            ui_->Boxes.clear();
            ui_->FileAnswers.push_back(PathOf(name));
            if (toolBar)
                ClickToolBarSaveAs();
            else
                Click("N17");
            ASSERT_EQ(ui_->Boxes.size(), 1u);
            EXPECT_EQ(ui_->Boxes[0].Text, "保存成功");
            EXPECT_EQ(ui_->Boxes[0].Caption, "OK");
            bool png = false;
            TBitmap saved;
            ReadSaved(PathOf(name), png, saved);
            EXPECT_EQ(png, n.png);
            EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
            written << name;
        }
    }
    EXPECT_TRUE(ui_->Errors.empty());
    // The names as given, nothing added, and nothing left beside them.
    written.sort();
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
}

TEST_F(SaveFormats, ReplacingAFileWithPngAsksFirstAndKeepsTheHistory)
{
    WriteWholeFile(PathOf("old.png"), "the previous file");
    ui_->FileAnswers = {PathOf("old.png")};
    ui_->BoxAnswers = {IDYES};
    Click("N17");
    ASSERT_EQ(ui_->Boxes.size(), 2u);
    EXPECT_EQ(ui_->Boxes[0].Text, "您所指定的文件已经存在,是否覆盖?");
    EXPECT_EQ(ui_->Boxes[1].Text, "保存成功");
    bool png = false;
    TBitmap saved;
    ReadSaved(PathOf("old.png"), png, saved);
    EXPECT_TRUE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
    EXPECT_EQ(Shared().ActiveDocument()->windowTitle(), "picture");
    EXPECT_EQ(Shared().ActiveDocument()->Document().History.ListLines(), QStringList{"→打开"});
}

// In Qt's save dialog: clicks into the name field, enters the name and
// clicks Save.
void EnterNameAndSave(QFileDialog& dialog, const QString& name, const std::function<void()>& beforeSaving = {})
{
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, field->mapTo(&dialog, field->rect().center()));
    field->setText(name);
    if (beforeSaving)
        beforeSaving();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
}

TEST_F(SaveFormats, QtsDialogOffersBmpFirstAndChosenThenPngWhichRenamesTheFile)
{
    RealFileDialogs realDialogs;
    QStringList filters;
    QString selectedAtFirst, nameAtFirst, nameAfterPng;
    OnNextModalWindow([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(types && name);
        for (int i = 0; i < types->count(); ++i)
            filters << types->itemText(i);
        selectedAtFirst = types->currentText();
        nameAtFirst = name->text();
        EnterNameAndSave(dialog, PathOf("chosen.bmp"), [&] {
            QTest::keyClick(types, Qt::Key_Down);   // PNG, as the arrow key chooses it
            nameAfterPng = name->text();
        });
    });
    ClickToolBarSaveAs();
    EXPECT_EQ(filters, QStringList({"BMP图像(*.bmp)", "PNG图像(*.png)"}));
    EXPECT_EQ(selectedAtFirst, "BMP图像(*.bmp)");
    EXPECT_EQ(nameAtFirst, "filename.bmp");
    EXPECT_EQ(nameAfterPng, PathOf("chosen.png"));
    bool png = false;
    TBitmap saved;
    ReadSaved(PathOf("chosen.png"), png, saved);
    EXPECT_TRUE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));

    // A name without extension is saved as entered, as BMP.
    OnNextModalWindow([&](QWidget& window) { EnterNameAndSave(dynamic_cast<QFileDialog&>(window), PathOf("plain")); });
    Click("N17");
    ReadSaved(PathOf("plain"), png, saved);
    EXPECT_FALSE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files, QDir::Name), QStringList({"chosen.png", "plain"}));
}

}  // namespace
