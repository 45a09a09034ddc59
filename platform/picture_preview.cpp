#include "platform/picture_preview.h"

#include "raster/files.h"
#include "raster/picture_limits.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <utility>

namespace {

// A picture file followed by a short run of JPEG end markers. Qt's decoders
// fill in silently what a truncated file lacks; one that reads into this tail
// has run out of real data, so the file is incomplete.
class FileWithEndTail : public QIODevice {
public:
    bool Open(const QString& fileName)
    {
        QString failure;
        if (!OpenRegularFile(file_, fileName, failure))
            return false;
        fileSize_ = file_.size();
        return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return fileSize_ + TailBytes; }
    bool TailWasRead() const { return pos() > fileSize_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 start = pos();
        qint64 done = 0;
        if (start < fileSize_) {
            const qint64 wanted = qMin(maxSize, fileSize_ - start);
            if (!file_.seek(start))
                return -1;
            done = file_.read(data, wanted);
            if (done != wanted)
                return done;
        }
        for (; done < maxSize && start + done < size(); ++done)
            data[done] = (start + done - fileSize_) % 2 == 0 ? char(0xFF) : char(0xD9);
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 TailBytes = 16;
    QFile file_;
    qint64 fileSize_ = 0;
};

}  // namespace

PicturePreview LoadPicturePreview(const QString& fileName, QSize box)
{
    if (box.isEmpty())
        return {};
    // Only regular files: opening a pipe or a device could block the dialog.
    FileWithEndTail file;
    if (!file.Open(fileName))
        return {};
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (size.isEmpty() || std::int64_t(size.width()) * size.height() > MaxPicturePixels)
        return {};
    const bool fitsBox = size.width() <= box.width() && size.height() <= box.height();
    // A very thin picture keeps at least one pixel across.
    const QSize scaled = fitsBox ? size : size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // JPEG decodes directly at the reduced scale; other formats scale after.
    reader.setScaledSize(scaled);
    QImage thumbnail = reader.read();
    if (thumbnail.isNull() || file.TailWasRead())
        return {};
    return {std::move(thumbnail), size};
}
