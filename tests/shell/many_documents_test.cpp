// Fifty large documents, each changed by an operation, then all closed: the
// pixel memory and the memory of the process come back to where they were.
#include "tests/shell/main_window_fixture.h"

#include "core/document_pool.h"
#include "raster/pixel_buffer.h"
#include "tests/support/pictures.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The process's resident memory in bytes.
std::size_t ResidentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toULongLong() * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

using ManyDocuments = MainWindowFixture;

TEST_F(ManyDocuments, FiftyLargeDocumentsGiveBackTheirMemoryWhenClosed)
{
    constexpr int Width = 2000, Height = 1500;
    constexpr std::size_t PictureBytes = std::size_t(Width) * Height * 4;
    // One document first, so that what a first window sets up once is not
    // counted against the fifty.
    NewCanvas("10", "10");
    ui_->BoxAnswers.push_back(IDNO);
    WindowOf(0)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each document gets pixels of its own: one pattern, copied and marked
    // with the document's number; made before the memory is first measured.
    TBitmap pattern;
    MakePicture(pattern, Width, Height, [](int x, int y) { return PackColor(x, y, x ^ y); });
    const std::size_t pixelBytesBefore = PixelBytesInUse();
    [[maybe_unused]] const std::size_t residentBefore = ResidentBytes();

    for (int i = 0; i < MaxDocuments; ++i) {
        TBitmap picture;
        picture.Assign(pattern);
        picture.MutableScanLine(5)[7] = PackColor(7 + i, 5, 7 ^ 5);
        main_->OpenPicture(picture, QString("picture %1").arg(i));
        ASSERT_EQ(Shared().ActiveSlot, i);
        Click("N31");
        ASSERT_EQ(Shared().DocumentWindows(i)->Document().History.ListedStateCount(), 2);
        EXPECT_EQ(Shared().DocumentWindows(i)->Document().ShownBitmap().ScanLine(5)[7], ~PackColor(7 + i, 5, 7 ^ 5) & ColorMask);
    }
    ASSERT_TRUE(ui_->Errors.empty());
    EXPECT_EQ(DocumentWindowCount(), MaxDocuments);
    // The opened picture and the inverted one of every document.
    EXPECT_GE(PixelBytesInUse(), pixelBytesBefore + 2 * MaxDocuments * PictureBytes);

    for (int i = 0; i < MaxDocuments; ++i) {
        ui_->BoxAnswers.push_back(IDNO);
        WindowOf(i)->close();
    }
    // Closed windows are deleted once the event loop comes round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_EQ(Shared().OpenDocumentCount(), 0);
    EXPECT_EQ(PixelBytesInUse(), pixelBytesBefore);
#if !defined(__SANITIZE_ADDRESS__)
    // The 1.2 GB held at the peak are given back to the system (the
    // sanitizer keeps freed memory in quarantine, so there it is not).
    EXPECT_LT(ResidentBytes(), residentBefore + 64 * 1024 * 1024);
#endif
}

}  // namespace
