#pragma once
// A named pipe that tells whether anyone opened it for reading, and never
// lets such a reader hang the test: a thread waits to open the other end and
// closes it again at once, so the reader gets end-of-file.
#include <QString>
#include <atomic>
#include <thread>

class NamedPipe {
public:
    explicit NamedPipe(const QString& path);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool Created() const { return created_; }
    bool WasOpenedForReading() const { return opened_; }

private:
    QString path_;
    bool created_ = false;
    std::atomic<bool> closing_{false};
    std::atomic<bool> opened_{false};
    std::thread writer_;
};
