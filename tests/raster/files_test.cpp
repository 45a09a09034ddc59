// Saving over a file: a folder that takes no new file, the owner and group
// of the file replaced, and a file-size limit.
#include "raster/exceptions.h"
#include "raster/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// Runs what in a child process, as the unprivileged user when the tests run
// as root (who may write in any folder), under a file-size limit of
// sizeLimit bytes when one is given, and gives back what it reported.
QByteArray InChildProcess(const std::function<QByteArray()>& what, rlim_t sizeLimit = RLIM_INFINITY)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(2);
        ReportFileSizeLimitAsWriteError();
        const rlimit limit{sizeLimit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray report = what();
        const bool sent = write(channel[1], report.constData(), report.size()) == report.size();
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    QFile reader;
    reader.open(channel[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QByteArray report = reader.readAll();
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + QByteArray::number(status);
    return report;
}

// Writes and reports the file's content afterwards, with the message of a
// refused write after a '|'.
QByteArray WriteAndReport(const QString& fileName, const QByteArray& data)
{
    QByteArray message;
    try {
        WriteWholeFile(fileName, data);
    } catch (const FileError& error) {
        message = "|" + QByteArray(error.what());
    }
    return ReadWholeFile(fileName) + message;
}

void GiveToUser(const QString& path, uid_t user, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chown(name.constData(), user, user), 0);
    ASSERT_EQ(chmod(name.constData(), mode), 0);
}

TEST(SavingOverAFile, InAFolderThatTakesNoNewFileIsWrittenInPlaceAndKeptWhenThatFails)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString picture = folder + "/picture.bmp";
    WriteWholeFile(picture, "old picture");
    const uid_t user = getuid() == 0 ? kNobody : getuid();
    GiveToUser(scratch.path(), user, 0755);
    GiveToUser(picture, user, 0644);
    GiveToUser(folder, user, 0555);

    EXPECT_EQ(InChildProcess([&] { return QByteArray(FileIsReplaceable(picture) ? "yes" : "no"); }), "yes");
    EXPECT_EQ(InChildProcess([&] { return WriteAndReport(picture, "new picture, longer"); }), "new picture, longer");
    EXPECT_EQ(InChildProcess([&] { return WriteAndReport(picture, "short"); }), "short");

    // A write that stops at the size limit puts the old content back.
    const QByteArray large(4096, 'x');
    const QByteArray refused = InChildProcess([&] { return WriteAndReport(picture, large); }, 1024);
    EXPECT_TRUE(refused.startsWith("short|无法写入文件")) << refused.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"picture.bmp"});
    GiveToUser(folder, user, 0755);
}

TEST(SavingOverAFile, AtTheFileSizeLimitFailsWithAMessageAndLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath("picture.bmp");
    WriteWholeFile(picture, "old picture");
    GiveToUser(folder.path(), getuid() == 0 ? kNobody : getuid(), 0755);
    GiveToUser(picture, getuid() == 0 ? kNobody : getuid(), 0644);

    const QByteArray refused = InChildProcess([&] { return WriteAndReport(picture, QByteArray(4096, 'x')); }, 1024);
    EXPECT_TRUE(refused.startsWith("old picture|无法写入文件")) << refused.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.bmp"});
}

TEST(SavingOverAFile, KeepsOwnerGroupAndMode)
{
    if (getuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    QTemporaryDir folder;
    const QString picture = folder.filePath("picture.bmp");
    WriteWholeFile(picture, "old picture");
    GiveToUser(picture, kNobody, 0640);

    WriteWholeFile(picture, "new picture");
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(picture).constData(), &after), 0);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile(picture), "new picture");
}

}  // namespace
