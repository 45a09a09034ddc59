// Save as writes the format the name's extension says, and gives a name
// whose extension names no written format the chosen type's, from the menu
// and from the tool bar, with the same success box; JPEG asks for its
// quality first. Qt's own save dialog offers BMP first and chosen, then PNG,
// then JPEG.
#include "tests/shell/main_window_fixture.h"

#include "core/jpeg_quality_dialog.h"
#include "raster/bmp_codec.h"
#include "raster/files.h"
#include "raster/picture_file.h"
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

// Each test starts with one document open, a varied 21 x 13 picture titled "picture"; saved files
// are compared with whatever document is active at the time.
class SaveFormats : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        TBitmap picture;
        MakeVariedPicture(picture, 21, 13);
        main_->OpenPicture(picture, "picture");
    }
    // This follows the active document, so after JpegAsks... opens "photo" it refers to that
    // picture and not the fixture's.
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
        // Only a file that starts with the eight-byte PNG signature counts as PNG; otherwise a
        // leading "BM" means BMP, and in any other case `picture` is left as the caller passed it.
        png = bytes.startsWith("\x89PNG\r\n\x1A\n");
        if (png)
            DecodePng(bytes, picture);
        else if (bytes.startsWith("BM"))
            DecodeBmp(bytes, picture);
    }
    // Answers the next JPEG quality dialog with the text, or cancels it.
    void AnswerQuality(const QString& text, bool accept = true)
    {
        // The lambda copies text and accept because it runs later, when the command opens the
        // dialog; it records the dialog's initial text before replacing it, then presses the OK
        // button, which checks the value, or rejects.
        ui_->DialogActions.push_back([this, text, accept](QDialog& dialog) {
            auto& quality = dynamic_cast<TJpegQualityDialog&>(dialog);
            qualityShown_ = quality.Edit1->text();
            quality.Edit1->setText(text);
            accept ? quality.BitBtn1Click() : quality.reject();
        });
    }
    // The quality text the last answered dialog showed when it opened.
    QString qualityShown_;
};

TEST_F(SaveFormats, TheNamesExtensionOrElseTheChosenTypeGivesTheFormatFromTheMenuAndTheToolBar)
{
    // Worked rows: "result.png" saved with BMP chosen is still PNG, because the extension wins;
    // "plain" gets ".bmp" from the chosen type; "result.png." has an empty last extension, so it
    // becomes "result.png..bmp"; "anim.gif" names no written format, so JPEG appends ".jpg".
    const struct {
        const char* name;
        int type;              // chosen in the dialog: 1 BMP, 2 PNG, 3 JPEG
        const char* savedAs;
        // A prefix the written file must start with; a leading 0xFF also marks the row as JPEG.
        const char* firstBytes;
    } names[] = {
        {"result.png", 1, "result.png", "\x89PNG"},         {"RESULT.PNG", 3, "RESULT.PNG", "\x89PNG"},
        {"photo.bmp.png", 1, "photo.bmp.png", "\x89PNG"},   {"result.bmp", 2, "result.bmp", "BM"},
        {"plain", 1, "plain.bmp", "BM"},                     {"typed", 2, "typed.png", "\x89PNG"},
        {"archive.png.bmp", 2, "archive.png.bmp", "BM"},     {"result.png.", 1, "result.png..bmp", "BM"},
        {"photo.jpg", 1, "photo.jpg", "\xFF\xD8\xFF"},       {"snapshot", 3, "snapshot.jpg", "\xFF\xD8\xFF"},
        {"anim.gif", 3, "anim.gif.jpg", "\xFF\xD8\xFF"},     {"scan.tif", 2, "scan.tif.png", "\x89PNG"},
    };
    QStringList written;
    // Every row runs twice, from the menu and then from the tool bar. The prefixes keep the two
    // runs' files apart, so 24 distinct names are expected at the end.
    for (bool toolBar : {false, true}) {
        for (const auto& n : names) {
            const QString prefix = toolBar ? "bar-" : "menu-";
            SCOPED_TRACE((prefix + n.name).toStdString());
            // Cleared on each row, so the one box expected is this save's success box.
            ui_->Boxes.clear();
            ui_->FileAnswers.push_back(PathOf(prefix + n.name));
            ui_->FilterAnswers.push_back(n.type);
            const bool jpeg = QByteArray(n.firstBytes).startsWith("\xFF");
            // Only JPEG saves open the quality dialog; an answer queued for any other row would
            // stay unused and fail the check after the loop.
            if (jpeg)
                AnswerQuality("95");
            if (toolBar)
                ClickToolBarSaveAs();
            else
                Click("N17");
            ASSERT_EQ(ui_->Boxes.size(), 1u);
            EXPECT_EQ(ui_->Boxes[0].Text, "保存成功");
            EXPECT_EQ(ui_->Boxes[0].Caption, "OK");
            const QByteArray bytes = ReadWholeFile(PathOf(prefix + n.savedAs));
            EXPECT_TRUE(bytes.startsWith(n.firstBytes));
            TBitmap saved;
            DecodePicture(bytes, n.savedAs, saved);
            // BMP and PNG store pixels exactly, so only they are compared with the document; a
            // JPEG file is only decoded.
            if (!jpeg) {
                EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
            }
            written << prefix + n.savedAs;
        }
    }
    EXPECT_TRUE(ui_->Errors.empty());
    // Each queued quality answer was used, so each JPEG save asked exactly once.
    EXPECT_TRUE(ui_->DialogActions.empty());
    // The names as saved, and nothing left beside them.
    written.sort();
    // Hidden files are listed too, so a leftover temporary file beside the saved names would fail
    // this.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
}

TEST_F(SaveFormats, JpegAsksForItsQualityFromNinetyAndWritesNothingWhenCancelled)
{
    // A photo-like picture, whose file shrinks as the quality drops.
    TBitmap photo;
    // The colours vary with both x and y, which gives the encoder detail to lose as the quality
    // drops.
    MakePicture(photo, 96, 64, [](int x, int y) { return PackColor(x * 2 + y, (x * y) & 255, 255 - x - y); });
    main_->OpenPicture(photo, "photo");
    // Both saves expect "90" even after 95 was entered, so the dialog does not carry over the
    // previous answer.
    for (const char* quality : {"95", "20"}) {
        ui_->FileAnswers.push_back(PathOf(QString("q") + quality + ".jpg"));
        AnswerQuality(quality);
        Click("N17");
        EXPECT_EQ(qualityShown_, "90");
        EXPECT_EQ(ui_->DialogTitles.back(), "JPEG图像质量");
    }
    EXPECT_LT(ReadWholeFile(PathOf("q20.jpg")).size(), ReadWholeFile(PathOf("q95.jpg")).size());

    // Refused values keep the dialog open; cancelling it saves nothing.
    ui_->Boxes.clear();
    ui_->FileAnswers.push_back(PathOf("never.jpg"));
    ui_->DialogActions.push_back([](QDialog& dialog) {
        auto& quality = dynamic_cast<TJpegQualityDialog&>(dialog);
        // Each refused value shows a warning box and leaves the dialog open and not accepted. Two
        // refusals give the two boxes checked below, and the final reject cancels the save.
        for (const char* refused : {"0", "101"}) {
            quality.Edit1->setText(refused);
            quality.BitBtn1Click();
            EXPECT_EQ(quality.result(), QDialog::Rejected);
        }
        quality.reject();
    });
    Click("N17");
    ASSERT_EQ(ui_->Boxes.size(), 2u);
    for (const MessageBoxCall& box : ui_->Boxes)
        EXPECT_EQ(box.Text, "JPEG图像质量设置不正确,请保证在1到100之间");
    EXPECT_FALSE(FileExists(PathOf("never.jpg")));
    EXPECT_TRUE(ui_->Errors.empty());
}

TEST_F(SaveFormats, ReplacingAFileWithPngAsksFirstAndKeepsTheHistory)
{
    // The old file is plain text with a .png name; answering Yes to the overwrite question
    // replaces it with a real PNG.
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
    // Saving leaves the title and the history list as they were: no new history line, and no
    // rename to the saved path.
    EXPECT_EQ(Shared().ActiveDocument()->windowTitle(), "picture");
    EXPECT_EQ(Shared().ActiveDocument()->Document().History.ListLines(), QStringList{"→打开"});
}

// In Qt's save dialog: clicks into the name field, enters the name and
// clicks Save.
void EnterNameAndSave(QFileDialog& dialog, const QString& name, const std::function<void()>& beforeSaving = {})
{
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    // The field is clicked before its text is set, so it has focus as it would for a user.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, field->mapTo(&dialog, field->rect().center()));
    field->setText(name);
    if (beforeSaving)
        beforeSaving();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
}

TEST_F(SaveFormats, QtsDialogOffersBmpFirstAndChosenThenPngAndJpegWhichRenameTheFile)
{
    RealFileDialogs realDialogs;
    QStringList filters;
    QString selectedAtFirst, nameAtFirst, nameAfterPng;
    // Runs when the save dialog opens. It records the offered filters, the one selected and the
    // default name, then types chosen.bmp. Choosing PNG before saving makes the dialog change the
    // name's extension, so the file is written as chosen.png.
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
    EXPECT_EQ(filters, QStringList({"BMP图像(*.bmp)", "PNG图像(*.png)", "JPEG图像(*.jpg *.jpeg)"}));
    EXPECT_EQ(selectedAtFirst, "BMP图像(*.bmp)");
    EXPECT_EQ(nameAtFirst, "filename.bmp");
    EXPECT_EQ(nameAfterPng, PathOf("chosen.png"));
    bool png = false;
    TBitmap saved;
    ReadSaved(PathOf("chosen.png"), png, saved);
    EXPECT_TRUE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));

    // A name without extension gets the chosen type's extension; the type
    // chosen last stays chosen.
    OnNextModalWindow([&](QWidget& window) { EnterNameAndSave(dynamic_cast<QFileDialog&>(window), PathOf("plain")); });
    // No type is chosen in this dialog, so PNG, chosen last time, supplies the extension.
    Click("N17");
    ReadSaved(PathOf("plain.png"), png, saved);
    EXPECT_TRUE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
    OnNextModalWindow([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        // Up moves from PNG back to BMP, so "typed" is saved as typed.bmp.
        EnterNameAndSave(dialog, PathOf("typed"),
                         [&] { QTest::keyClick(dialog.findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Up); });
    });
    Click("N17");
    ReadSaved(PathOf("typed.bmp"), png, saved);
    EXPECT_FALSE(png);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shown()));
    // chosen.bmp never appears: the dialog's rename meant only the PNG file was written.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"chosen.png", "plain.png", "typed.bmp"}));
}

}  // namespace
