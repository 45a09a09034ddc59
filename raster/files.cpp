#include "raster/files.h"

#include "raster/exceptions.h"
#include "raster/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    return access(folder.constData(), W_OK | X_OK) == 0;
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
    QSaveFile file(fileName);
    // Unbuffered, so that a failing write reports its own reason (a full
    // disk, say); a buffered one fails only in commit, which loses it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(Messages::CannotCreateFile(fileName, file.errorString()));
    auto fail = [&] { throw FileError(Messages::CannotWriteFile(fileName, file.errorString())); };
    // A write that stops short (the disk filled up) is tried again for the
    // rest, which then fails with the reason.
    for (qint64 written = 0; written < data.size();) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            fail();
        written += n;
    }
    if (!file.commit())
        fail();
}
