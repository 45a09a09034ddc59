// quorrelshop-batch as a user runs it: the same pixels as the document
// window, the dialogs' refusals, damaged input, the selection.
#include "core/document_window.h"
#include "ops/random_number.h"
#include "raster/bmp_codec.h"
#include "raster/files.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/pictures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Result {
    int status = -1;
    QString out, err;
};

Result RunBatch(const QStringList& arguments)
{
    QProcess process;
    process.start(QUORREL_BATCH_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class BatchCommand : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        MakeVariedPicture(picture_, 13, 9);
        input_ = folder_.filePath("in.bmp");
        picture_.SaveToFile(input_);
    }
    QString Path(const char* name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    TBitmap picture_;
    QString input_;
};

TEST_F(BatchCommand, AChainGivesTheSameFileAsTheDocumentWindow)
{
    const struct {
        QStringList steps;
        std::optional<TSelection> selection;
    } chains[] = {
        {{}, std::nullopt},
        {{"invert"}, std::nullopt},
        {{"max-grey", "contrast=1.5,-20"}, std::nullopt},
        {{"weighted-grey=0.2,0.5,0.3", "brightness=40", "undo", "yiq-grey"}, std::nullopt},
        {{"average-grey", "invert", "undo", "undo", "redo"}, std::nullopt},
        {{"invert", "brightness=-100"}, TSelection{2, 3, 7, 20}},
        {{"red", "exposure=300", "inverse-yiq", "binarise"}, std::nullopt},
        {{"smooth=3,1,2,1,2,4,2,1,2,1", "edges", "laplacian=2", "emboss=3,100", "soften"}, std::nullopt},
        {{"smooth=4,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0", "mosaic=4", "roberts=0", "neon"}, TSelection{1, 1, 11, 7}},
        {{"diffusion=5", "diffusion=7", "undo", "diffusion=3"}, std::nullopt},
        {{"rotate180", "flip-h", "flip-v", "delete", "clear"}, TSelection{3, 2, 8, 6}},
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.steps.join(" ").toStdString());
        QStringList arguments;
        if (chain.selection)
            arguments << "--select"
                      << QString("%1,%2,%3,%4")
                             .arg(chain.selection->SelLeft)
                             .arg(chain.selection->SelTop)
                             .arg(chain.selection->SelRight)
                             .arg(chain.selection->SelBottom);
        const QString output = Path("out.bmp");
        const Result result = RunBatch(arguments << "--background" << "204080" << input_ << output << chain.steps);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();

        // The same chain in the program, its generator started afresh as in
        // a new run.
        RestartRandomNumber();
        QString thresholds;
        TForm2& document = OpenDocument(picture_);
        Shared().Selection = chain.selection.value_or(TSelection{});
        for (const QString& step : chain.steps) {
            if (step == "undo" || step == "redo") {
                step == "undo" ? document.Document().Undo() : document.Document().Redo();
                continue;
            }
            const QStringList parts = step.split('=');
            const ImageOperation* operation = nullptr;
            for (const ImageOperation& candidate : ImageOperations())
                if (candidate.BatchName && parts[0] == candidate.BatchName)
                    operation = &candidate;
            ASSERT_NE(operation, nullptr);
            OperationArguments arguments;
            arguments.ClearColour = PackColor(0x20, 0x40, 0x80);
            if (parts.size() > 1) {
                ASSERT_TRUE(operation->Check(parts[1].split(','), arguments).isEmpty());
            }
            const OperationResults results = document.ApplyOperation(*operation, arguments, chain.selection.has_value());
            if (operation->Results == ResultDialog::BinarisationThreshold)
                thresholds += QString("threshold %1\n").arg(results.BinaryThreshold);
        }
        EXPECT_EQ(result.out, thresholds);
        const QString expected = Path("expected.bmp");
        document.Document().ShownBitmap().SaveToFile(expected);
        EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(expected));
    }
}

TEST_F(BatchCommand, AfterClearingTheWholePictureLaterStepsActOnTheWholePicture)
{
    const QString cleared = Path("cleared.bmp"), inverted = Path("inverted.bmp");
    const QStringList selection{"--select", "2,1,6,5", "--background", "204080"};
    ASSERT_EQ(RunBatch(QStringList(selection) << input_ << cleared << "clear").status, 0);
    // Delete, which needs the selection, does nothing once it has ended.
    ASSERT_EQ(RunBatch(QStringList(selection) << input_ << inverted << "clear" << "invert" << "delete").status, 0);
    TBitmap background, result;
    background.LoadFromFile(cleared);
    result.LoadFromFile(inverted);
    const TColor colour = background.Canvas()->Pixel(0, 0);
    std::vector<TColor> expected(13 * 9, ~colour & 0xFFFFFFu);
    EXPECT_EQ(PixelsOf(result), expected);
}

TEST_F(BatchCommand, RefusedParametersAndUsageErrorsWriteNothing)
{
    const QString output = Path("keep.bmp");
    const struct {
        QStringList steps;
        const char* message;
    } cases[] = {
        {{"contrast=10.5,0"}, "您设的a值不正确"},
        {{"weighted-grey=0.5,0.5,0.5"}, "错误，应符合此要求：Wr+Wg+Wb=1"},
        {{"brightness=300"}, "b的值必须在-255到255之间"},
        {{"contrast=abc,0"}, "abc"},
        {{"invert", "sharpen"}, "Unknown operation \"sharpen\""},
        {{"contrast"}, "contrast needs parameters"},
        {{"invert=1"}, "invert takes no parameters"},
        {{"delete"}, "delete needs --select"},
        {{"mosaic=6"}, "马赛克颗粒必须是3、4或5"},
        {{"smooth=3,1,1,1,1,11,1,1,1,1"}, "模板值(2,2)设置错误，太大或者太小"},
        {{"diffusion=2"}, "设置的扩散程度值错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QFile previous(output);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
        previous.close();
        const Result result = RunBatch(QStringList{input_, output} << c.steps);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(ReadWholeFile(output), "previous");
    }
    EXPECT_EQ(RunBatch({input_}).status, 2);
    EXPECT_EQ(RunBatch({"--select", "1,2,3", input_, output}).status, 2);
}

TEST_F(BatchCommand, AFileThatCannotBeReadOrWrittenGivesStatusOneAndNoOutput)
{
    QFile damaged(Path("damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(EncodeBmp24(picture_).left(40));   // a BMP cut in its header
    damaged.close();
    const QString output = Path("never.bmp");
    const Result bad = RunBatch({damaged.fileName(), output, "invert"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("BMP")) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.trimmed().endsWith('.'));
    EXPECT_FALSE(QFile::exists(output));

    const Result missing = RunBatch({Path("missing.bmp"), output});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("missing.bmp"));

    const Result unwritable = RunBatch({input_, Path("no/such/folder/out.bmp")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_FALSE(unwritable.err.isEmpty());
}

TEST_F(BatchCommand, PngInAndOutAndHelp)
{
    const QString png = Path("out.png");
    ASSERT_EQ(RunBatch({input_, png, "invert"}).status, 0);
    ASSERT_TRUE(ReadWholeFile(png).startsWith("\x89PNG"));
    const QString back = Path("back.bmp");
    ASSERT_EQ(RunBatch({png, back, "invert"}).status, 0);
    EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(input_));

    const Result help = RunBatch({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const ImageOperation& operation : ImageOperations()) {
        if (operation.BatchName) {
            EXPECT_TRUE(help.out.contains(operation.BatchName)) << operation.BatchName;
        }
    }
    EXPECT_TRUE(help.out.contains("contrast=A,B"));
}

}  // namespace
