// Opens every file of the picture corpus (tests/data, written by
// tests/corpus/make_corpus.cpp) through the Open command and checks the
// outcome its table gives: a document of the stated size whose pixels match
// the reference picture, or the error display with the stated message and no
// document. Afterwards a good file still opens.
#include "tests/shell/main_window_fixture.h"
#include "tests/support/picture_corpus.h"

#include <QDir>
#include <QImage>

#include <algorithm>

namespace {

const QDir Corpus(QUORREL_CORPUS_DIR);

class PictureCorpus : public MainWindowFixture {
protected:
    // Opens a corpus file and checks its outcome; a document it made is
    // closed again.
    void Check(const CorpusOutcome& e)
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
        const QImage reference = CorpusReference(Corpus, e);
        ASSERT_EQ(reference.size(), QSize(e.width, e.height));
        EXPECT_LE(LargestDifference(shown, reference), e.tolerance);
        ui_->BoxAnswers.push_back(IDNO);   // not saved
        WindowOf(document->SlotIndex)->close();
        EXPECT_EQ(DocumentWindowCount(), 0);
    }
};

TEST_F(PictureCorpus, EveryFileHasItsOutcomeAndAGoodFileOpensAfterwards)
{
    const std::vector<CorpusOutcome> table = ReadCorpusOutcomes(Corpus);
    ASSERT_FALSE(table.empty());
    for (const CorpusOutcome& e : table)
        Check(e);
    // Every file is in the table.
    int files = 0;
    for (const QString& folder : Corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (folder != "reference")
            files += QDir(Corpus.filePath(folder)).entryList(QDir::Files).size();
    EXPECT_EQ(static_cast<std::size_t>(files), table.size());

    const auto good = std::find_if(table.begin(), table.end(), [](const CorpusOutcome& e) { return e.opens; });
    ASSERT_NE(good, table.end());
    Check(*good);
}

}  // namespace
