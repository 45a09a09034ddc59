// Every file of the picture corpus that must be refused is refused by its
// reader with its message, having grown the process by at most 16 MB of
// resident memory: a picture size, a chunk length or a count that the
// file's bytes do not back costs no memory. Each file is read in a child
// process whose peak resident size is reset first (/proc/self/clear_refs),
// so the figure is the reader's alone and does not depend on the machine.
#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_file.h"
#include "tests/support/picture_corpus.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long long MostGrowthKb = 16 * 1024;

// Under AddressSanitizer every raster comes from the heap, whose shadow the
// sanitizer writes when a block is freed: the figure is then the
// sanitizer's, not the reader's, and only the refusals are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsTheReaders = false;
#else
constexpr bool MemoryIsTheReaders = true;
#endif

// A field of /proc/self/status in kB, such as "VmRSS:".
long long StatusKb(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long long kb = -1;
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atoll(line + std::strlen(field));
    if (status)
        std::fclose(status);
    return kb;
}

struct Reading {
    bool refused = false;      // a PictureError, not running out of memory
    long long growthKb = -1;   // the peak resident size's growth while reading
    QString message;
};

// Decodes the bytes in a child process and reports how it went.
Reading ReadInChild(const QByteArray& data)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);   // the peak resident size becomes the present one
            std::fclose(clear);
        }
        const long long before = StatusKb("VmRSS:");
        bool refused = false;
        QString message;
        try {
            TBitmap picture;
            DecodePicture(data, "corpus", picture);
        } catch (const PictureError& error) {
            refused = true;
            message = error.Message();
        } catch (const std::exception& error) {
            message = MessageOf(error);
        }
        const QByteArray report = QByteArray::number(refused) + ' ' + QByteArray::number(StatusKb("VmHWM:") - before)
                                  + ' ' + message.toUtf8();
        (void)!write(channel[1], report.constData(), static_cast<std::size_t>(report.size()));
        _exit(0);
    }
    close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const QList<QByteArray> parts = report.split(' ');
    if (parts.size() < 3)
        return {};
    return {parts[0] == "1", parts[1].toLongLong(), QString::fromUtf8(report.mid(parts[0].size() + parts[1].size() + 2))};
}

TEST(CorpusRefusals, EachIsRefusedWithItsMessageWithin16MegabytesOfMemory)
{
    const QDir corpus(QUORREL_CORPUS_DIR);
    int refusals = 0;
    for (const CorpusOutcome& e : ReadCorpusOutcomes(corpus)) {
        if (e.opens)
            continue;
        SCOPED_TRACE(e.file.toStdString());
        QFile file(corpus.filePath(e.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Reading reading = ReadInChild(file.readAll());
        EXPECT_TRUE(reading.refused) << reading.message.toStdString();
        EXPECT_TRUE(reading.message.toLower().contains(e.message)) << reading.message.toStdString();
        EXPECT_GE(reading.growthKb, 0);
        if (MemoryIsTheReaders) {
            EXPECT_LE(reading.growthKb, MostGrowthKb);
        }
        ++refusals;
    }
    EXPECT_GT(refusals, 0);
}

}  // namespace
