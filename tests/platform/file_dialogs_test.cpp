// Qt's own file dialogs as the file commands show them: they never open a
// pipe nor read a file to describe it, ask nothing of their own before
// replacing a file, and show each filter's description once, in Chinese.
#include "platform/dialogs.h"
#include "tests/support/named_pipe.h"
#include "tests/support/opened_files.h"
#include "tests/support/real_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE in a void helper returns from the helper only, so a failed open skips the write and
// the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The open dialog, noting when its folder has been listed.
class ListingOpenDialog : public TOpenPictureDialog {
public:
    // mutable because Prepare is const, yet the connected lambda sets it.
    mutable bool Listed = false;

protected:
    // Lets the base set up the dialog first, so its file-system model exists, then sets Listed
    // when that model reports a folder loaded. Using the dialog as context ends the connection
    // with the dialog.
    void Prepare(QFileDialog& dialog) const override
    {
        TOpenPictureDialog::Prepare(dialog);
        QObject::connect(dialog.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, &dialog,
                         [this] { Listed = true; });
    }
};

// True when any label in the window shows exactly the given text.
bool ShowsText(const QWidget& window, const QString& text)
{
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

TEST(FileDialogs, TheOpenDialogListsAndPreviewsWithoutReadingPipesOrSniffingFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A regular file that only its contents could describe, as a kernel
    // file such as /proc/kmsg, whose read would never return.
    WriteFile(folder.filePath("kmsg"), "<6>kernel: line");
    NamedPipe pipe(folder.filePath("pipe.jpg"));
    ASSERT_TRUE(pipe.Created());
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // OpenedFiles reports each file in the folder that gets opened; the checks after the listing
    // and after the preview expect that list to stay empty.
    OpenedFiles opened(folder.path());
    ASSERT_TRUE(opened.Watching());

    RealFileDialogs realDialogs;
    ListingOpenDialog command;
    // Pointing FileName at the folder makes the dialog open there, so its listing covers kmsg, the
    // pipe and sub.
    command.FileName = folder.path();
    bool answered = false;
    OnNextModalWindow([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        // The listing must be loaded before the check; checked earlier, an empty list of opened
        // files would prove nothing.
        EXPECT_TRUE(ProcessEventsUntil([&] { return command.Listed; }));
        EXPECT_EQ(opened.Names(), QStringList());
        const QFileSystemModel& listing = *dialog.findChild<QFileSystemModel*>();
        EXPECT_EQ(listing.type(listing.index(folder.filePath("sub"))), "文件夹");   // in Chinese too

        // Emitting currentChanged stands in for the user selecting the pipe; the preview must
        // answer with its cannot-preview label without opening the pipe.
        emit dialog.currentChanged(folder.filePath("pipe.jpg"));   // the preview asked for the pipe
        EXPECT_TRUE(ShowsText(dialog, "无法预览"));
        EXPECT_FALSE(pipe.WasOpenedForReading());
        EXPECT_EQ(opened.Names(), QStringList());
        answered = true;
        // Rejecting ends the modal loop, so Execute returns false; answered shows that the
        // callback ran at all.
        dialog.reject();
    });
    EXPECT_FALSE(command.Execute());
    EXPECT_TRUE(answered);
}

TEST(FileDialogs, SaveAsOverAnExistingFileLeavesTheQuestionToTheProgram)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.bmp");
    WriteFile(existing, "old");

    RealFileDialogs realDialogs;
    ShownMessageBoxes qtBoxes;
    TSaveDialog command;
    command.Filter = "BMP图像(*.bmp)|*.bmp";
    command.FileName = existing;
    OnNextModalWindow([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        // With DontConfirmOverwrite set, Qt asks nothing over an existing file and the question
        // stays with the program; the empty list of Qt boxes afterwards confirms it.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        static_cast<QDialog&>(dialog).accept();   // as the Save button does
        // If accept left the dialog open, rejecting it ends the loop, so the test fails at Execute
        // instead of hanging.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(command.FileName, existing);
    EXPECT_EQ(qtBoxes.Texts, QStringList());
}

TEST(FileDialogs, EachFilterShowsItsDescriptionOnceAndListsItsPatterns)
{
    RealFileDialogs realDialogs;
    TOpenPictureDialog command;
    // Filters are description|patterns pairs, with semicolons between the patterns.
    command.Filter = "All (*.bmp,*.jpg)|*.jpg;*.jpeg;*.bmp|Jpg(*.jpg)|*.jpg;*.jpeg|Bitmap(*.bmp)|*.bmp";
    OnNextModalWindow([](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        // The combo shows each description once, although the Qt filter carries the patterns after
        // it, as the last test shows.
        EXPECT_EQ(shown, QStringList({"All (*.bmp,*.jpg)", "Jpg(*.jpg)", "Bitmap(*.bmp)"}));
        const QStringList expectedPatterns[] = {{"*.jpg", "*.jpeg", "*.bmp"}, {"*.jpg", "*.jpeg"}, {"*.bmp"}};
        for (int i = 0; i < types->count(); ++i) {
            // Selecting each filter in turn must narrow the model's name filters to exactly that
            // filter's patterns.
            dialog.selectNameFilter(dialog.nameFilters().value(i));
            EXPECT_EQ(dialog.findChild<QFileSystemModel*>()->nameFilters(), expectedPatterns[i]) << i;
        }
        dialog.reject();
    });
    EXPECT_FALSE(command.Execute());
}

TEST(FileDialogs, FiltersBecomeQtFiltersWithTheirPatternsLast)
{
    // Worked case: "All (*.bmp,*.jpg)" with "*.jpg;*.bmp" becomes "All (*.bmp,*.jpg) (*.jpg
    // *.bmp)", that is, the description, a space, then the patterns in brackets separated by
    // spaces. Filters are joined by ";;", and a bare "Bitmap" gets the same bracketed list.
    EXPECT_EQ(QtFilterFromPipeFilter("BMP图像(*.bmp)|*.bmp"), "BMP图像(*.bmp) (*.bmp)");
    EXPECT_EQ(QtFilterFromPipeFilter("All (*.bmp,*.jpg)|*.jpg;*.bmp|Jpg(*.jpg)|*.jpg|Bitmap|*.bmp"),
              "All (*.bmp,*.jpg) (*.jpg *.bmp);;Jpg(*.jpg) (*.jpg);;Bitmap (*.bmp)");
}

}  // namespace
