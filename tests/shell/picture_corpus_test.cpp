// Opens every file of the picture corpus (tests/data, written by
// tests/corpus/make_corpus.cpp) through the Open command and checks the
// outcome its table gives: a document of the stated size whose pixels match
// the reference picture, or the error display with the stated message and no
// document. Afterwards a good file still opens.
#include "tests/shell/main_window_fixture.h"


#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

const QDir Corpus(QUORREL_CORPUS_DIR);

struct Expected {
    QString file;
    bool opens = false;
    int width = 0, height = 0;
    int tolerance = 0;   // largest difference per channel from the reference
    QString message;     // refused: part of the message, lower case
};

std::vector<Expected> ReadTable()
{
    std::vector<Expected> table;
    QFile file(Corpus.filePath("outcomes.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(file.fileName());
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty())
            continue;
        const QStringList f = line.split('\t');
        Expected e;
        e.file = f.value(0);
        e.opens = f.value(1) == "opens";
        if (e.opens) {
            e.width = f.value(2).toInt();
            e.height = f.value(3).toInt();
            e.tolerance = f.value(4) == "exact" ? 0 : f.value(4).mid(5).toInt();
        } else {
            e.message = f.value(2);
        }
        table.push_back(e);
    }
    return table;
}

// The largest difference of any channel of any pixel from the reference; a
// pixel with its top byte set counts as far off.
int LargestDifference(const TBitmap& picture, const QImage& reference)
{
    int largest = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.ScanLine(y)[x];
            const QRgb r = reference.pixel(x, y);
            largest = std::max({largest, std::abs(RedOf(c) - qRed(r)), std::abs(GreenOf(c) - qGreen(r)),
                                std::abs(BlueOf(c) - qBlue(r)), int(c >> 24) * 256});
        }
    return largest;
}

class PictureCorpus : public MainWindowFixture {
protected:
    // Opens a corpus file and checks its outcome; a document it made is
    // closed again.
    void Check(const Expected& e)
    {
        SCOPED_TRACE(e.file.toStdString());
        const QString path = Corpus.filePath(e.file);
        const std::size_t errorsBefore = ui_->Errors.size();
        ui_->FileAnswers.push_back(path);
        Click("N3");
        if (!e.opens) {
            ASSERT_EQ(ui_->Errors.size(), errorsBefore + 1);
            const QString message = ui_->Errors.back().Message;
            EXPECT_TRUE(message.toLower().contains(e.message)) << message.toStdString();
            EXPECT_EQ(ui_->Errors.back().Title, "QuorrelShop");
            EXPECT_EQ(DocumentWindowCount(), 0);
            return;
        }
        ASSERT_EQ(ui_->Errors.size(), errorsBefore) << ui_->Errors.back().Message.toStdString();
        ASSERT_EQ(DocumentWindowCount(), 1);
        TForm2* document = Shared().ActiveDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->windowTitle(), path);
        const TBitmap& shown = document->Document().ShownBitmap();
        ASSERT_EQ(shown.Width(), e.width);
        ASSERT_EQ(shown.Height(), e.height);
        const QImage reference(Corpus.filePath("reference/" + e.file + ".png"));
        ASSERT_EQ(reference.size(), QSize(e.width, e.height));
        EXPECT_LE(LargestDifference(shown, reference), e.tolerance);
        ui_->BoxAnswers.push_back(IDNO);   // not saved
        WindowOf(document->SlotIndex)->close();
        EXPECT_EQ(DocumentWindowCount(), 0);
    }
};

TEST_F(PictureCorpus, EveryFileHasItsOutcomeAndAGoodFileOpensAfterwards)
{
    const std::vector<Expected> table = ReadTable();
    ASSERT_FALSE(table.empty());
    for (const Expected& e : table)
        Check(e);
    // Every file is in the table.
    int files = 0;
    for (const char* folder : {"bmp", "jpeg", "png", "other"})
        files += QDir(Corpus.filePath(folder)).entryList(QDir::Files).size();
    EXPECT_EQ(static_cast<std::size_t>(files), table.size());

    const auto good = std::find_if(table.begin(), table.end(), [](const Expected& e) { return e.opens; });
    ASSERT_NE(good, table.end());
    Check(*good);
}

}  // namespace
