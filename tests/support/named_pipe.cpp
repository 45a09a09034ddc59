#include "tests/support/named_pipe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const QString& path) : path_(path)
{
    const QByteArray name = QFile::encodeName(path);
    created_ = mkfifo(name.constData(), 0600) == 0;
    if (!created_)
        return;
    // Opening for writing waits until a reader opens the pipe.
    writer_ = std::thread([this, name] {
        const int end = open(name.constData(), O_WRONLY);
        if (end >= 0) {
            opened_ = !closing_;
            close(end);
        }
    });
}

NamedPipe::~NamedPipe()
{
    if (!created_)
        return;
    closing_ = true;
    // Reading without waiting releases the writer when nobody else did.
    const int end = open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (end >= 0)
        close(end);
}
