// Save as when the file system refuses: a folder that cannot be written, a
// read-only target, a disk that fills during the write. The previous file
// stays as it was, no partial file is left, the error display or the
// program's box says what happened, and the document keeps its picture and
// history. Where the test may mount file systems it uses a small or
// read-only tmpfs; otherwise a folder's permissions and a file size limit
// make the same faults.
#include "tests/shell/main_window_fixture.h"

#include "tests/support/pictures.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What saving must not change.
struct DocumentState {
    std::vector<TColor> pixels;
    int current = 0, next = 0, oldest = 0;
    QStringList lines;
    QString title;

    static DocumentState Of(TForm2& document)
    {
        return {PixelsOf(document.Document().ShownBitmap()), document.Document().History.HistoryCurrent, document.Document().History.HistoryNext,
                document.Document().History.HistoryOldest, document.Document().History.ListLines(), document.windowTitle()};
    }
    bool operator==(const DocumentState& o) const
    {
        return pixels == o.pixels && current == o.current && next == o.next && oldest == o.oldest
               && lines == o.lines && title == o.title;
    }
};

const QByteArray PreviousContents = "the previous picture, which must survive";

// Limits the size of any file this process writes, as a full disk would;
// the signal that the kernel sends for it is ignored, so the write fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

class SavingUnderFaults : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        NewCanvas("300", "200");   // a 180 kB BMP file
        Click("N31");              // a second history state
        ASSERT_NE(Shared().ActiveDocument(), nullptr);
        before_ = DocumentState::Of(*Shared().ActiveDocument());
        ASSERT_EQ(before_.lines.size(), 2);
        target_ = PathOf("target");
        ASSERT_TRUE(QDir().mkpath(target_));
    }
    void TearDown() override
    {
        if (mounted_)
            umount2(QFile::encodeName(target_).constData(), MNT_DETACH);
        QFile::setPermissions(target_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        MainWindowFixture::TearDown();
    }

    // Mounts a tmpfs of `size` on the target folder; false where this
    // process may not mount.
    bool MountTmpfs(const char* size, unsigned long flags = 0)
    {
        const QByteArray path = QFile::encodeName(target_);
        const QByteArray options = QByteArray("size=") + size;
        if (mount("tmpfs", path.constData(), "tmpfs", flags, options.constData()) != 0)
            return false;
        mounted_ = true;
        return true;
    }
    bool RemountReadOnly()
    {
        return mount("tmpfs", QFile::encodeName(target_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    QString InTarget(const QString& name) const { return target_ + '/' + name; }
    void WritePrevious(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(PreviousContents), PreviousContents.size());
    }
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList FilesInTarget() const
    {
        return QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Save as to `path`, answering the overwrite question with Yes.
    void SaveAs(const QString& path)
    {
        ui_->FileAnswers = {path};
        ui_->BoxAnswers = {IDYES};
        Click("N17");
    }
    // Save as over the previous file `name` in the target folder with 64 kB
    // of room: a small file system where one can be mounted, else a limit on
    // the size of files. True when it was the file system.
    bool SaveOverPreviousWith64kOfRoom(const QString& name)
    {
        const bool mounted = MountTmpfs("64k");
        WritePrevious(InTarget(name));
        std::unique_ptr<FileSizeLimit> limit;
        if (!mounted)
            limit = std::make_unique<FileSizeLimit>(64 * 1024);
        SaveAs(InTarget(name));
        return mounted;
    }
    void ExpectDocumentUnchanged()
    {
        ASSERT_NE(Shared().ActiveDocument(), nullptr);
        EXPECT_TRUE(DocumentState::Of(*Shared().ActiveDocument()) == before_);
        for (const MessageBoxCall& box : ui_->Boxes)
            EXPECT_NE(box.Text, "保存成功");
    }

    QString target_;
    bool mounted_ = false;
    DocumentState before_;
};

TEST_F(SavingUnderFaults, AFolderThatCannotBeWritten)
{
    // A read-only file system holding the previous file; where mounting is
    // not allowed, a folder without write permission (which only binds a
    // user that is not the superuser).
    const bool mounted = MountTmpfs("1m");
    if (!mounted && geteuid() == 0)
        GTEST_SKIP() << "neither a mount nor folder permissions can refuse a write here";
    WritePrevious(InTarget("previous.bmp"));
    if (mounted)
        ASSERT_TRUE(RemountReadOnly());
    else
        QFile::setPermissions(target_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // A new file: the error display names it and tells why.
    SaveAs(InTarget("new.bmp"));
    ASSERT_EQ(ui_->Errors.size(), 1u);
    EXPECT_EQ(ui_->Errors[0].Title, "QuorrelShop");
    const QString message = ui_->Errors[0].Message;
    EXPECT_TRUE(message.startsWith("无法创建文件“" + InTarget("new.bmp") + "”（")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("）。")) << message.toStdString();
    EXPECT_TRUE(message.contains("Read-only file system") || message.contains("Permission denied"))
        << message.toStdString();

    // Replacing the previous file: the program's own box, the dialog again.
    ui_->Boxes.clear();
    ui_->FileAnswers = {InTarget("previous.bmp"), ""};
    ui_->BoxAnswers = {IDYES};
    Click("N17");
    ASSERT_EQ(ui_->Boxes.size(), 2u);
    EXPECT_EQ(ui_->Boxes[1].Text, "指定的文件正在使用,无法覆盖");
    EXPECT_EQ(ui_->FileDialogsShown, 3);

    EXPECT_EQ(Contents(InTarget("previous.bmp")), PreviousContents);
    EXPECT_EQ(FilesInTarget(), QStringList{"previous.bmp"});
    ExpectDocumentUnchanged();
}

TEST_F(SavingUnderFaults, AReadOnlyTarget)
{
    WritePrevious(InTarget("locked.bmp"));
    QFile::setPermissions(InTarget("locked.bmp"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ui_->FileAnswers = {InTarget("locked.bmp"), ""};
    ui_->BoxAnswers = {IDYES};
    Click("N17");
    ASSERT_EQ(ui_->Boxes.size(), 2u);
    EXPECT_EQ(ui_->Boxes[0].Text, "您所指定的文件已经存在,是否覆盖?");
    EXPECT_EQ(ui_->Boxes[1].Text, "指定的文件正在使用,无法覆盖");
    EXPECT_EQ(ui_->Boxes[1].Type, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_EQ(Contents(InTarget("locked.bmp")), PreviousContents);
    EXPECT_EQ(FilesInTarget(), QStringList{"locked.bmp"});
    ExpectDocumentUnchanged();
}

TEST_F(SavingUnderFaults, ADiskThatFillsDuringTheWrite)
{
    // 64 kB of room for a 180 kB file.
    const bool mounted = SaveOverPreviousWith64kOfRoom("previous.bmp");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    const QString message = ui_->Errors[0].Message;
    EXPECT_TRUE(message.startsWith("无法写入文件“" + InTarget("previous.bmp") + "”（")) << message.toStdString();
    // The system's reason, in the language the program shows.
    EXPECT_TRUE(message.contains(qt_error_string(mounted ? ENOSPC : EFBIG))) << message.toStdString();
    EXPECT_EQ(Contents(InTarget("previous.bmp")), PreviousContents);
    EXPECT_EQ(FilesInTarget(), QStringList{"previous.bmp"});
    ExpectDocumentUnchanged();

    // Once there is room again the same command saves.
    ui_->Errors.clear();
    SaveAs(PathOf("elsewhere.bmp"));
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_TRUE(QFile::exists(PathOf("elsewhere.bmp")));
}

TEST_F(SavingUnderFaults, APngThatDoesNotFitLeavesThePreviousFile)
{
    // A picture of noise, whose PNG file takes about 180 kB, in 64 kB.
    TBitmap noise;
    unsigned seed = 1;
    MakePicture(noise, 300, 200, [&](int, int) { return TColor((seed = seed * 1103515245u + 12345u) >> 8); });
    main_->OpenPicture(noise, "noise");
    SaveOverPreviousWith64kOfRoom("previous.png");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    EXPECT_TRUE(ui_->Errors[0].Message.startsWith("无法写入文件“" + InTarget("previous.png") + "”（"))
        << ui_->Errors[0].Message.toStdString();
    EXPECT_EQ(Contents(InTarget("previous.png")), PreviousContents);
    EXPECT_EQ(FilesInTarget(), QStringList{"previous.png"});
    EXPECT_EQ(Shared().ActiveDocument()->windowTitle(), "noise");
    for (const MessageBoxCall& box : ui_->Boxes)
        EXPECT_NE(box.Text, "保存成功");
}

}  // namespace
