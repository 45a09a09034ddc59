/*
 * Collects the names of entries opened in a folder from an inotify watch, draining whatever events
 * have queued each time Names is asked.
 */
#include "tests/support/opened_files.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

OpenedFiles::OpenedFiles(const QString& folder)
{
    events_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events_ >= 0)
        watch_ = inotify_add_watch(events_, QFile::encodeName(folder).constData(), IN_OPEN);
}

OpenedFiles::~OpenedFiles()
{
    if (events_ >= 0)
        close(events_);
}

QStringList OpenedFiles::Names()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // The descriptor is non-blocking, so the loop stops once the queue is empty; with no
        // descriptor only the names gathered earlier are returned.
        const ssize_t length = events_ >= 0 ? read(events_, buffer, sizeof buffer) : -1;
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Opens of the watched folder itself carry no name and are skipped.
            if (event->len > 0)
                names_ << QFile::decodeName(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names_;
}
