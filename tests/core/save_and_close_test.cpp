// Saving the shown picture through the save dialogue loop, and closing a
// document window with its save question.
#include "platform/status_bar.h"
#include "raster/exceptions.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// ui_ both scripts the answers (BoxAnswers, FileAnswers) and records what was shown (Boxes,
// FileDialogsShown, Errors); each test gets a fresh temporary folder and a 7 x 5 varied picture.
class SaveAndClose : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A fatal failure in SetUp ends the test before its body runs, so no path below points
        // into a folder that was never made.
        ASSERT_TRUE(folder_.isValid());
        MakeVariedPicture(picture_, 7, 5);
    }
    QString PathOf(const QString& name) const { return folder_.filePath(name); }
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file yields an empty array, so a comparison with expected bytes
        // fails instead of the helper stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        // ASSERT_* returns only from this helper: the test is marked failed but the caller goes
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const MessageBoxCall& call : ui_.Boxes)
            texts << call.Text;
        return texts;
    }
    static std::vector<TColor> ReloadedPixels(const QString& path)
    {
        TBitmap loaded;
        loaded.LoadFromFile(path);
        return PixelsOf(loaded);
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so every
    // test starts from an empty folder.
    QTemporaryDir folder_;
    TBitmap picture_;
    ScriptedUi ui_;
};

TEST_F(SaveAndClose, SavesANewFileAndReportsSuccess)
{
    TForm2& document = OpenDocument(picture_);
    document.Document().ShownBitmap().Canvas()->SetPixel(0, 0, 0x0000FF);   // a stroke is saved too
    ui_.FileAnswers = {PathOf("new.bmp")};
    EXPECT_TRUE(document.SaveShownPicture(document.SaveDialog1));

    ASSERT_EQ(ui_.Boxes.size(), 1u);
    EXPECT_EQ(ui_.Boxes[0].Text, "保存成功");
    EXPECT_EQ(ui_.Boxes[0].Caption, "OK");
    EXPECT_EQ(ui_.Boxes[0].Type, MB_OK);
    TBitmap saved;
    saved.LoadFromFile(PathOf("new.bmp"));
    // Comparing with the shown bitmap rather than picture_ is what checks that the changed pixel
    // at (0, 0) reached the file.
    EXPECT_EQ(PixelsOf(saved), PixelsOf(document.Document().ShownBitmap()));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"new.bmp"});   // no leftovers
}

TEST_F(SaveAndClose, TheOverwriteQuestionsThreeAnswers)
{
    const QString target = PathOf("old.bmp");
    const QByteArray old = "previous contents";
    struct Case {
        std::deque<int> answers;
        std::deque<QString> files;
        bool saved;
        int dialogs;
    };
    // Yes overwrites and IDOK then answers the success box; No opens the dialog again, where the
    // empty name ends the loop unsaved; Cancel ends it at once after one dialog.
    const Case cases[] = {
        {{IDYES, IDOK}, {target}, true, 1},
        {{IDNO}, {target, ""}, false, 2},          // No: the dialog opens again
        {{IDCANCEL}, {target}, false, 1},
    };
    for (const Case& c : cases) {
        // Rewritten each round, because the Yes case replaces the file.
        Write(target, old);
        TForm2& document = OpenDocument(picture_);
        // Boxes and the dialog count are cleared each round, while the answer queues are replaced
        // outright.
        ui_.Boxes.clear();
        ui_.FileDialogsShown = 0;
        ui_.BoxAnswers = c.answers;
        ui_.FileAnswers = c.files;
        EXPECT_EQ(document.SaveShownPicture(document.SaveDialog1), c.saved);
        EXPECT_EQ(ui_.FileDialogsShown, c.dialogs);
        ASSERT_FALSE(ui_.Boxes.empty());
        EXPECT_EQ(ui_.Boxes[0].Text, "您所指定的文件已经存在,是否覆盖?");
        EXPECT_EQ(ui_.Boxes[0].Caption, "Question");
        EXPECT_EQ(ui_.Boxes[0].Type, MB_YESNOCANCEL | MB_ICONQUESTION);
        // A saved file must decode to the picture; an unsaved one must keep the old bytes exactly.
        if (c.saved)
            EXPECT_EQ(ReloadedPixels(target), PixelsOf(picture_));
        else
            EXPECT_EQ(Contents(target), old);
        EXPECT_EQ(BoxTexts().contains("保存成功"), c.saved);
    }
}

TEST_F(SaveAndClose, AReadOnlyTargetIsReportedAndTheDialogOpensAgain)
{
    const QString target = PathOf("locked.bmp");
    Write(target, "keep me");
    // Read permission only, so the overwrite agreed to below cannot open the file for writing.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TForm2& document = OpenDocument(picture_);
    ui_.BoxAnswers = {IDYES};
    ui_.FileAnswers = {target, PathOf("other.bmp")};
    EXPECT_TRUE(document.SaveShownPicture(document.SaveDialog1));

    // Three boxes: the overwrite question, the error about the locked file, then success for the
    // second name.
    ASSERT_EQ(ui_.Boxes.size(), 3u);
    EXPECT_EQ(ui_.Boxes[1].Text, "指定的文件正在使用,无法覆盖");
    EXPECT_EQ(ui_.Boxes[1].Caption, "error");
    EXPECT_EQ(ui_.Boxes[1].Type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(ui_.Boxes[2].Text, "保存成功");
    EXPECT_EQ(Contents(target), "keep me");
    EXPECT_EQ(ReloadedPixels(PathOf("other.bmp")), PixelsOf(picture_));
}

TEST_F(SaveAndClose, AFailedWriteRaisesWithoutTheSuccessBox)
{
    TForm2& document = OpenDocument(picture_);
    // The folder does not exist, so the write fails and the error leaves SaveShownPicture as a
    // FileError, before any success box.
    ui_.FileAnswers = {PathOf("missing-folder/x.bmp")};
    EXPECT_THROW(document.SaveShownPicture(document.SaveDialog1), FileError);
    EXPECT_FALSE(BoxTexts().contains("保存成功"));
}

// Builds the workspace with a status bar whose panels 2 and 3 hold coordinate text, so the tests
// can see whether closing blanks them.
class ClosingWindow : public SaveAndClose {
protected:
    void SetUp() override
    {
        SaveAndClose::SetUp();
        status_ = std::make_unique<TStatusBar>(std::vector<int>{80, 200, 50, 50, 50});
        status_->SetPanelText(2, "X: 3");
        status_->SetPanelText(3, "Y: 4");
        MakeWorkspace(status_.get());
    }
    std::unique_ptr<TStatusBar> status_;
};

TEST_F(ClosingWindow, NoReleasesTheWindowAndItsSlot)
{
    TForm2& document = OpenDocument(picture_);
    document.show();
    ui_.BoxAnswers = {IDNO};
    // QWidget::close returns true when the window was closed and false when the close event was
    // refused.
    EXPECT_TRUE(document.close());
    ASSERT_EQ(ui_.Boxes.size(), 1u);
    EXPECT_EQ(ui_.Boxes[0].Text, "是否保存图像");
    EXPECT_EQ(ui_.Boxes[0].Caption, "Question?");
    EXPECT_EQ(ui_.Boxes[0].Type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(Shared().SlotFree(0), 1);
    EXPECT_EQ(Shared().OpenDocumentCount(), 0);
    EXPECT_EQ(palette_->ListBox1->count(), 0);
    EXPECT_EQ(status_->PanelText(2), " ");
    EXPECT_EQ(status_->PanelText(3), " ");
    EXPECT_TRUE(document.Document().History.HistoryBitmaps[3].Empty());
    EXPECT_EQ(Shared().ActiveSlot, 0);   // keeps naming the freed slot
}

// Two ways not to close are tried: Cancel at the save question, and Yes followed by a cancelled
// save dialog.
TEST_F(ClosingWindow, CancelOrACancelledSaveKeepsTheWindowWithItsHistory)
{
    for (auto answers : {std::deque<int>{IDCANCEL}, std::deque<int>{IDYES}}) {
        TForm2& document = OpenDocument(picture_);
        // One operation, so the window has a history entry past the opening that must survive.
        document.ApplyOperation(Operation("N31"), {}, false);
        document.show();
        ui_.BoxAnswers = answers;
        ui_.FileAnswers = {""};   // the save dialog, if shown, is cancelled
        EXPECT_FALSE(document.close());
        EXPECT_EQ(Shared().SlotFree(0), 0);
        EXPECT_EQ(document.Document().History.HistoryCurrent, 1);
        EXPECT_FALSE(document.Document().History.HistoryBitmaps[0].Empty());
        EXPECT_EQ(status_->PanelText(2), "X: 3");
    }
}

// A failing save while closing reports through ui_.Errors rather than a message box and keeps the
// window; a good save then closes and frees its slot.
TEST_F(ClosingWindow, YesSavesThenReleasesAndAFailedWriteKeepsTheWindowOpen)
{
    TForm2& failing = OpenDocument(picture_, 0);
    failing.show();
    ui_.BoxAnswers = {IDYES};
    ui_.FileAnswers = {PathOf("no-such-folder/a.bmp")};
    EXPECT_FALSE(failing.close());
    EXPECT_EQ(Shared().SlotFree(0), 0);
    ASSERT_EQ(ui_.Errors.size(), 1u);
    EXPECT_EQ(ui_.Errors[0].Title, "QuorrelShop");
    // Only the start and end of the message are checked, since the text between the brackets is
    // not fixed by this test.
    EXPECT_TRUE(ui_.Errors[0].Message.startsWith("无法创建文件“" + PathOf("no-such-folder/a.bmp") + "”（"))
        << ui_.Errors[0].Message.toStdString();
    EXPECT_TRUE(ui_.Errors[0].Message.endsWith("）。"));

    // Slot 1, since the first window still holds slot 0.
    TForm2& saving = OpenDocument(picture_, 1);
    saving.show();
    ui_.BoxAnswers = {IDYES};
    ui_.FileAnswers = {PathOf("closing.bmp")};
    EXPECT_TRUE(saving.close());
    EXPECT_EQ(Shared().SlotFree(1), 1);
    EXPECT_EQ(ReloadedPixels(PathOf("closing.bmp")), PixelsOf(picture_));
}

}  // namespace
