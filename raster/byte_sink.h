#pragma once
// Where an encoder puts the bytes of a file as it makes them, a piece at a
// time, so that a big picture is never held a second time in memory.
#include <QByteArray>

#include <cstddef>

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes the next bytes; throws FileError when they cannot be written.
    virtual void Put(const char* bytes, std::size_t count) = 0;
};

// Collects the bytes in memory.
class ByteArraySink : public ByteSink {
public:
    explicit ByteArraySink(QByteArray& bytes) : bytes_(bytes) {}
    void Put(const char* bytes, std::size_t count) override
    {
        bytes_.append(bytes, static_cast<qsizetype>(count));
    }

private:
    QByteArray& bytes_;
};
