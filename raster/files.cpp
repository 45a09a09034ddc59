#include "raster/files.h"

#include "raster/exceptions.h"
#include "raster/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool FolderAcceptsNewFile(const QFileInfo& info)
{
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    return access(folder.constData(), W_OK | X_OK) == 0;
}

// An existing file that may be written, in a folder that takes no new file
// (a shared folder the user may not add to, say): written in place, since
// there is no room beside it for the replacement.
bool MustWriteInPlace(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && !FolderAcceptsNewFile(info) && access(QFile::encodeName(fileName).constData(), W_OK) == 0;
}

bool WriteAllAt(int handle, const QByteArray& data)
{
    for (qint64 written = 0; written < data.size();) {
        const ssize_t n = pwrite(handle, data.constData() + written, data.size() - written, written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return ftruncate(handle, data.size()) == 0 && fsync(handle) == 0;
}

// Rewrites the file over its old content. The old content is read first and
// put back when the new one cannot be written whole, so that a full disk or
// a size limit leaves the file as it was.
void WriteInPlace(const QString& fileName, const QByteArray& data)
{
    const QByteArray name = QFile::encodeName(fileName);
    const int handle = open(name.constData(), O_RDWR | O_CLOEXEC);
    if (handle < 0)
        throw FileError(Messages::CannotCreateFile(fileName, SystemReason()));
    QFile file;
    if (!file.open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        close(handle);
        throw FileError(Messages::CannotCreateFile(fileName, file.errorString()));
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(Messages::CannotReadFile(fileName, file.errorString()));
    if (WriteAllAt(handle, data))
        return;
    const QString reason = SystemReason();
    WriteAllAt(handle, old);
    throw FileError(Messages::CannotWriteFile(fileName, reason));
}

// Gives the replacement the owner and group of the file it replaces, as far
// as the process may (an ordinary user keeps only a group of their own).
void KeepOwnerAndGroup(int replacement, const QString& fileName)
{
    struct stat target {};
    if (stat(QFile::encodeName(fileName).constData(), &target) != 0)
        return;
    if (fchown(replacement, target.st_uid, target.st_gid) != 0)
        (void)fchown(replacement, static_cast<uid_t>(-1), target.st_gid);
}

// Puts the bytes into the new file. A write that stops short (the disk
// filled up) is tried again for the rest, which then fails with the reason.
class SaveFileSink : public ByteSink {
public:
    SaveFileSink(QSaveFile& file, const QString& fileName) : file_(file), fileName_(fileName) {}
    void Put(const char* bytes, std::size_t count) override
    {
        for (std::size_t written = 0; written < count;) {
            const qint64 n = file_.write(bytes + written, static_cast<qint64>(count - written));
            if (n <= 0)
                Fail();
            written += static_cast<std::size_t>(n);
        }
    }
    [[noreturn]] void Fail() const { throw FileError(Messages::CannotWriteFile(fileName_, file_.errorString())); }

private:
    QSaveFile& file_;
    const QString& fileName_;
};

}  // namespace

void ReportFileSizeLimitAsWriteError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool FileExists(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

bool FileIsReplaceable(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        return false;
    // A file with no write permission for its owner counts as read-only, as a
    // user sees it, even for an account that could override the bits.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return false;
    return FolderAcceptsNewFile(info) || MustWriteInPlace(fileName);
}

bool OpenRegularFile(QFile& file, const QString& fileName, QString& failure)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        failure = Messages::NotARegularFile(fileName);
        return false;
    }
    const int handle = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        failure = Messages::CannotOpenFile(fileName, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat status;
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(handle);
        failure = Messages::NotARegularFile(fileName);
        return false;
    }
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(handle);
        failure = Messages::CannotOpenFile(fileName, file.errorString());
        return false;
    }
    return true;
}

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file;
    QString failure;
    if (!OpenRegularFile(file, fileName, failure))
        throw FileError(failure);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(Messages::CannotReadFile(fileName, file.errorString()));
    return data;
}

void WriteWholeFile(const QString& fileName, const QByteArray& data)
{
    WriteWholeFile(fileName, [&](ByteSink& sink) { sink.Put(data.constData(), static_cast<std::size_t>(data.size())); });
}

void WriteWholeFile(const QString& fileName, const std::function<void(ByteSink&)>& produce)
{
    if (MustWriteInPlace(fileName)) {
        QByteArray data;
        ByteArraySink collected(data);
        produce(collected);
        return WriteInPlace(fileName, data);
    }
    QSaveFile file(fileName);
    // Unbuffered, so that a failing write reports its own reason (a full
    // disk, say); a buffered one fails only in commit, which loses it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(Messages::CannotCreateFile(fileName, file.errorString()));
    KeepOwnerAndGroup(file.handle(), fileName);
    SaveFileSink sink(file, fileName);
    produce(sink);
    if (!file.commit())
        sink.Fail();
}
