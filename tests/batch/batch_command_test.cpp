// quorrelshop-batch as a user runs it: the same pixels as the document
// window, the dialogs' refusals, damaged input, the selection.
#include "core/document_window.h"
#include "ops/histogram.h"
#include "ops/random_number.h"
#include "raster/bmp_codec.h"
#include "raster/png_codec.h"
#include "raster/files.h"
#include "tests/support/document_fixture.h"
#include "tests/support/operation_runs.h"
#include "tests/support/picture_corpus.h"
#include "tests/support/pictures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Holds one run of the batch program: its exit code, and its standard output and standard error,
// each decoded as UTF-8.
struct Result {
    int status = -1;
    QString out, err;
};

// Starts the batch program at the path the build supplies and waits up to 60 seconds for it. A run
// that takes longer fails the expectation, but the result is still read and returned.
Result RunBatch(const QStringList& arguments)
{
    QProcess process;
    process.start(QUORREL_BATCH_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Each test gets a new temporary folder and a 13 x 9 varied picture saved in it as in.bmp, which
// most runs use as INPUT. The base fixture's SetUp runs first because the tests use its tools_ and
// OpenDocument.
class BatchCommand : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The size matters further down: 13 * 9 pixels are expected after clearing, and the
        // rectangle 0,0,12,8 stands for the whole picture.
        MakeVariedPicture(picture_, 13, 9);
        input_ = folder_.filePath("in.bmp");
        picture_.SaveToFile(input_);
    }
    QString Path(const char* name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    TBitmap picture_;
    QString input_;
};

// Runs each chain through the batch program with the background 204080 and an optional --select.
// It then replays the same steps in a document window and compares the two BMP files byte for
// byte, and compares standard output with the threshold lines.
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
    // The empty chain checks a plain copy. Others mix undo and redo, a selection, kernel
    // parameters and random-driven steps, so that each kind of step is compared.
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
        // The order the program takes is options first, then INPUT and OUTPUT, then the steps. The
        // << appends to arguments in place.
        const Result result = RunBatch(arguments << "--background" << "204080" << input_ << output << chain.steps);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();

        // The same chain in the program, its generator started afresh as in
        // a new run.
        RestartRandomNumber();
        QString thresholds;
        TForm2& document = OpenDocument(picture_);
        // Without a selection an empty TSelection is set. The has_value flag given to
        // ApplyOperation is what decides whether the operation is confined to it.
        tools_->SetSelection(chain.selection.value_or(TSelection{}));
        for (const QString& step : chain.steps) {
            // undo and redo are batch words, not operations, so they go straight to the document's
            // history.
            if (step == "undo" || step == "redo") {
                step == "undo" ? document.Document().Undo() : document.Document().Redo();
                continue;
            }
            // A step such as "contrast=1.5,-20" splits into the name "contrast" and "1.5,-20". The
            // parameters then split at commas into {"1.5", "-20"}.
            const QStringList parts = step.split('=');
            const ImageOperation* operation = nullptr;
            // Operations without a batch name are skipped. When several share a name, the last one
            // found is used.
            for (const ImageOperation& candidate : ImageOperations())
                if (candidate.BatchName && parts[0] == candidate.BatchName)
                    operation = &candidate;
            ASSERT_NE(operation, nullptr);
            OperationArguments arguments;
            // This is the same colour as --background 204080: red 0x20, green 0x40, blue 0x80.
            arguments.ClearColour = PackColor(0x20, 0x40, 0x80);
            if (parts.size() > 1) {
                // An empty string from Check means the parameters were accepted. Check also fills
                // arguments with the parsed values.
                ASSERT_TRUE(operation->Check(parts[1].split(','), arguments).isEmpty());
            }
            const OperationResults results = document.ApplyOperation(*operation, arguments, chain.selection.has_value());
            // A binarising step reports the threshold it chose. The batch program prints one such
            // line per step, so the replay builds the same text in the same order.
            if (operation->Results == ResultDialog::BinarisationThreshold)
                thresholds += QString("阈值 %1\n").arg(results.BinaryThreshold);
        }
        EXPECT_EQ(result.out, thresholds);
        const QString expected = Path("expected.bmp");
        document.Document().ShownBitmap().SaveToFile(expected);
        EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(expected));
    }
}

// Clearing with a selection fills the whole picture and ends the selection. So invert covers all
// 13 x 9 pixels and the final delete changes nothing.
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
    // Pixel (0,0) lies outside the rectangle 2,1,6,5. Its cleared colour shows that clear covered
    // more than the selection.
    const TColor colour = background.Canvas()->Pixel(0, 0);
    // ~colour & 0xFFFFFF inverts the three 8-bit channels and keeps the top byte zero. For example
    // 0x204080 becomes 0xDFBF7F.
    std::vector<TColor> expected(13 * 9, ~colour & 0xFFFFFFu);
    EXPECT_EQ(PixelsOf(result), expected);
}

// The step words select= and background= take effect only for the steps after them. The replay
// below gives each operation the rectangle and colour in force when the batch program reached it.
TEST_F(BatchCommand, SelectAndBackgroundStepsChangeWhatTheStepsAfterThemUse)
{
    const QString output = Path("out.bmp");
    const Result result = RunBatch({"--select", "1,1,5,5", input_, output, "invert", "select=3,2,10,8",
                                    "brightness=40", "background=102030", "delete", "select=0,0,12,8", "neon"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    PictureDocument document;
    document.Fill(picture_);
    RunOperation(document, "N31", {}, TSelection{1, 1, 5, 5});
    RunOperation(document, "N21", Linear(1, 40), TSelection{3, 2, 10, 8});
    OperationArguments background;
    background.ClearColour = PackColor(0x10, 0x20, 0x30);
    RunOperation(document, "N50", background, TSelection{3, 2, 10, 8});
    // The last rectangle, 0,0,12,8, is the one the histogram test uses for the whole 13 x 9
    // picture. That is why neon is replayed with no selection.
    RunOperation(document, "N36");
    TBitmap written;
    written.LoadFromFile(output);
    EXPECT_EQ(PixelsOf(written), PixelsOf(document.ShownBitmap()));
}

// With --histogram no OUTPUT is named: the arguments are INPUT and then the steps. The CSV of the
// final picture's channel histograms, limited to any selection, goes to standard output.
TEST_F(BatchCommand, TheHistogramOfTheLastPictureOnStandardOutput)
{
    const struct {
        QStringList options;
        QStringList steps;
        // The selection 2,1,20,6 reaches past the picture's 13-pixel width. The expectation counts
        // with that same rectangle.
        std::optional<TSelection> selection;
    } runs[] = {
        {{}, {}, std::nullopt},
        {{}, {"contrast=1.5,-20", "invert", "undo"}, std::nullopt},
        {{"--select", "2,1,20,6"}, {"brightness=40"}, TSelection{2, 1, 20, 6}},
        {{}, {"binarise"}, std::nullopt},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.steps.join(" ").toStdString());
        const Result result = RunBatch(QStringList(run.options) << "--histogram" << input_ << run.steps);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();

        PictureDocument document;
        document.Fill(picture_);
        QString thresholds;
        for (const QString& step : run.steps) {
            // Only undo appears in these runs, so redo needs no branch here.
            if (step == "undo") {
                document.Undo();
                continue;
            }
            const QStringList parts = step.split('=');
            const ImageOperation* operation = nullptr;
            for (const ImageOperation& candidate : ImageOperations())
                if (parts[0] == candidate.BatchName)
                    operation = &candidate;
            ASSERT_NE(operation, nullptr);
            OperationArguments arguments;
            if (parts.size() > 1) {
                ASSERT_TRUE(operation->Check(parts[1].split(','), arguments).isEmpty());
            }
            TSelection selection = run.selection.value_or(TSelection{});
            OperationFrame frame(selection, run.selection.has_value(), nullptr);
            const OperationResults results = document.RunOperation(*operation, arguments, frame);
            if (operation->Results == ResultDialog::BinarisationThreshold)
                thresholds += QString("阈值 %1\n").arg(results.BinaryThreshold);
        }
        // Without a selection the counts cover 0,0,12,8, the whole 13 x 9 picture.
        const ChannelHistograms expected =
            CountChannelLevels(document.ShownBitmap(), run.selection.value_or(TSelection{0, 0, 12, 8}));
        EXPECT_EQ(result.out, HistogramCsv(expected));
        // The threshold goes to standard error, so that the output stays CSV.
        EXPECT_EQ(result.err, thresholds);
    }
    // --histogram alone has no INPUT, which is a usage error with status 2.
    const Result missing = RunBatch({"--histogram"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "需要输入文件 INPUT。\n");
}

// Before each case the output file is given known contents. Status 2, the exact message with its
// newline, and those contents left untouched together show that each refusal comes before anything
// is written.
TEST_F(BatchCommand, RefusedParametersAndUsageErrorsWriteNothing)
{
    const QString output = Path("keep.bmp");
    // The dialogs' refusals exactly as the dialogs show them; the usage
    // errors in Chinese sentences, names of options and operations as typed.
    const struct {
        QStringList arguments;   // after INPUT OUTPUT
        const char* message;
    } cases[] = {
        {{"contrast=10.5,0"}, "您设的a值不正确"},
        {{"weighted-grey=0.5,0.5,0.5"}, "错误，应符合此要求：Wr+Wg+Wb=1"},
        {{"brightness=300"}, "b的值必须在-255到255之间"},
        {{"contrast=abc,0"}, "“abc”不是有效的数值。"},
        {{"exposure=abc"}, "“abc”不是有效的整数。"},
        {{"invert", "sharpen"}, "未知的操作“sharpen”，--help 列出所有操作。"},
        {{"contrast"}, "contrast 需要参数：contrast=A,B（系数A大于0且不超过10，偏移B从-255到255）。"},
        {{"invert=1"}, "invert 不带参数。"},
        {{"delete"}, "delete 需要 --select。"},
        {{"mosaic=6"}, "马赛克颗粒必须是3、4或5"},
        {{"smooth=3,1,1,1,1,11,1,1,1,1"}, "模板值(2,2)设置错误，太大或者太小"},
        {{"diffusion=2"}, "设置的扩散程度值错误"},
        {{"--select", "1,2,3"}, "--select 需要四个整数 L,T,R,B，而不是“1,2,3”。"},
        {{"--background", "blue"}, "--background 需要十六进制的颜色 RRGGBB，而不是“blue”。"},
        {{"--background"}, "--background 需要一个值。"},
        {{"--quiet"}, "未知的选项 --quiet。"},
        {{"select=1,2"}, "select= 需要四个整数 L,T,R,B，而不是“1,2”。"},
        {{"background=12345"}, "background= 需要十六进制的颜色 RRGGBB，而不是“12345”。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QFile previous(output);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
        previous.close();
        const Result result = RunBatch(QStringList{input_, output} + c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, QString(c.message) + "\n");
        EXPECT_EQ(ReadWholeFile(output), "previous");
    }
    // INPUT without OUTPUT is refused with its own message, also with status 2.
    const Result alone = RunBatch({input_});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "需要输入文件 INPUT 和输出文件 OUTPUT。\n");
}

// Errors in reading or writing files give status 1, where usage errors give 2. The damaged file is
// named .png yet is reported as a BMP, so the input's format is judged by its content.
TEST_F(BatchCommand, AFileThatCannotBeReadOrWrittenGivesStatusOneAndNoOutput)
{
    QFile damaged(Path("damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(EncodeBmp24(picture_).left(40));   // a BMP cut in its header
    damaged.close();
    const QString output = Path("never.bmp");
    const Result bad = RunBatch({damaged.fileName(), output, "invert"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "BMP文件不完整：文件头缺了一部分。\n");
    EXPECT_FALSE(QFile::exists(output));

    // Only the quoted path and the brackets around the reason are compared. The system's reason
    // text between them can differ.
    const Result missing = RunBatch({Path("missing.bmp"), output});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("无法打开文件“" + Path("missing.bmp") + "”（")) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.endsWith("）。\n"));

    // The folder does not exist, so writing fails. Only the presence of a message is checked.
    const Result unwritable = RunBatch({input_, Path("no/such/folder/out.bmp")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_FALSE(unwritable.err.isEmpty());
}

TEST_F(BatchCommand, RunningOutOfMemoryEndsWithStatusOneAChineseMessageAndNoOutput)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit leaves";
#endif
    // Each state of a 4000 x 3000 picture takes 48 MB; nine inversions want
    // ten states, more than 400 MB of address space hold.
    TBitmap large;
    // The colours change in blocks of 500 pixels. x from 0 to 3999 gives red from 0 to 210, and y
    // from 0 to 2999 gives green from 0 to 200.
    MakePicture(large, 4000, 3000, [](int x, int y) { return PackColor(x / 500 * 30, y / 500 * 40, 128); });
    const QString input = Path("large.png"), output = Path("out.bmp");
    WriteWholeFile(input, EncodePng(large));
    WriteWholeFile(output, "previous");
    // QStringList(9, "invert") holds nine copies of the step.
    const QStringList command = QStringList{input, output} + QStringList(9, "invert");

    QProcess limited;
    // The shell limits virtual memory to 400000 kB, then execs the program. $0 is the program's
    // path and $@ the rest of the list, so the exit status seen is the program's own.
    limited.start("/bin/sh", QStringList{"-c", "ulimit -v 400000 && exec \"$0\" \"$@\"", QUORREL_BATCH_PATH} + command);
    ASSERT_TRUE(limited.waitForFinished(60000));
    // A normal exit with code 1 shows the allocation failure was caught and reported rather than
    // ending the process abnormally.
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(limited.readAllStandardError()), "内存不足，无法完成操作。\n");
    EXPECT_EQ(ReadWholeFile(output), "previous");

    // Without the limit the same command succeeds: memory was what failed.
    EXPECT_EQ(RunBatch(command).status, 0);
}

// Each corpus photo whose name starts with jpeg/exif- is converted with no steps. The result's
// width, height and largest pixel difference from its reference must match the corpus record, and
// standard error must stay empty.
TEST_F(BatchCommand, PhotosComeOutUprightAsTheirExifOrientationSays)
{
    // The corpus's photos stored turned or mirrored, and those whose tag
    // cannot be trusted and stay as stored.
    const QDir corpus(QUORREL_CORPUS_DIR);
    int photos = 0;
    for (const CorpusOutcome& photo : ReadCorpusOutcomes(corpus)) {
        if (!photo.file.startsWith("jpeg/exif-"))
            continue;
        SCOPED_TRACE(photo.file.toStdString());
        ++photos;
        const QString output = Path("upright.bmp");
        const Result run = RunBatch({corpus.filePath(photo.file), output});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, "");
        TBitmap upright;
        upright.LoadFromFile(output);
        ASSERT_EQ(upright.Width(), photo.width);
        ASSERT_EQ(upright.Height(), photo.height);
        EXPECT_LE(LargestDifference(upright, CorpusReference(corpus, photo)), photo.tolerance);
    }
    // At least eight such photos are required, so the loop cannot pass by finding none.
    EXPECT_GE(photos, 8);
}

// With 24 bits per pixel, a 64 x 64 BMP has rows of 192 bytes, so 12288 bytes of pixels plus
// headers. That is far over the 2048-byte limit, so the write fails.
TEST_F(BatchCommand, AFileSizeLimitEndsWithStatusOneAMessageAndTheOldOutput)
{
    TBitmap picture;
    MakeVariedPicture(picture, 64, 64);
    const QString input = Path("64.bmp"), output = Path("out.bmp");
    picture.SaveToFile(input);
    WriteWholeFile(output, "previous");

    // 12 kB of output against a limit of 2 kB (four blocks of 512 bytes).
    QProcess limited;
    limited.start("/bin/sh", QStringList{"-c", "ulimit -f 4 && exec \"$0\" \"$@\"", QUORREL_BATCH_PATH, input, output, "invert"});
    ASSERT_TRUE(limited.waitForFinished(60000));
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    const QString err = QString::fromUtf8(limited.readAllStandardError());
    EXPECT_TRUE(err.startsWith("无法写入文件“" + output + "”（")) << err.toStdString();
    // The file's old contents must survive the failed write.
    EXPECT_EQ(ReadWholeFile(output), "previous");
}

// Inverting twice by way of PNG must give back the input BMP exactly. That requires PNG to keep
// every pixel and the BMP writer to match SaveToFile byte for byte.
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
    EXPECT_TRUE(help.out.startsWith("用法：quorrelshop-batch ")) << help.out.toStdString();
    // Every operation with a batch name must be listed in the help.
    for (const ImageOperation& operation : ImageOperations()) {
        if (operation.BatchName) {
            EXPECT_TRUE(help.out.contains(operation.BatchName)) << operation.BatchName;
        }
    }
    EXPECT_TRUE(help.out.contains("contrast=A,B"));
    for (const char* text : {"JPEG、BMP、PNG、TIFF、WebP或GIF", ".jpg、.jpeg 写JPEG", "--quality N", "--png-level N"})
        EXPECT_TRUE(help.out.contains(text)) << text;
}

// The output's extension chooses the format in any letter case (low.JPEG). A name without an
// extension is written as BMP, which begins with "BM".
TEST_F(BatchCommand, TheOutputsExtensionChoosesItsFormatAndItsOptions)
{
    TBitmap photo;
    MakePicture(photo, 64, 48, [](int x, int y) { return PackColor(x * 4, y * 5, (x ^ y) * 3); });
    const QString input = Path("photo.bmp");
    photo.SaveToFile(input);
    const struct {
        QStringList options;
        const char* output;
        const char* firstBytes;
    } runs[] = {
        {{}, "out.jpg", "\xFF\xD8\xFF"},
        {{"--quality", "30"}, "low.JPEG", "\xFF\xD8\xFF"},
        {{"--quality", "100"}, "high.jpeg", "\xFF\xD8\xFF"},
        {{"--png-level", "0"}, "stored.png", "\x89PNG"},
        {{"--png-level", "9"}, "small.png", "\x89PNG"},
        {{}, "plain", "BM"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.output);
        const Result result = RunBatch(run.options + QStringList{input, Path(run.output)});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_TRUE(ReadWholeFile(Path(run.output)).startsWith(run.firstBytes));
    }
    // These comparisons require the default quality's file size to lie strictly between the sizes
    // at quality 30 and quality 100.
    EXPECT_LT(ReadWholeFile(Path("low.JPEG")).size(), ReadWholeFile(Path("out.jpg")).size());
    EXPECT_LT(ReadWholeFile(Path("out.jpg")).size(), ReadWholeFile(Path("high.jpeg")).size());
    EXPECT_LT(ReadWholeFile(Path("small.png")).size(), ReadWholeFile(Path("stored.png")).size());

    // A name of a format not written is refused before any work; so are
    // options out of range.
    const Result gif = RunBatch({input, Path("out.gif"), "invert"});
    EXPECT_EQ(gif.status, 1);
    EXPECT_EQ(gif.err, "无法保存为“" + Path("out.gif") + "”：程序只写扩展名为.bmp、.png、.jpg或.jpeg的图像文件。\n");
    EXPECT_FALSE(QFile::exists(Path("out.gif")));
    const struct {
        QStringList arguments;
        const char* message;
    } refusals[] = {
        {{"--quality", "0"}, "--quality 需要1到100的整数，而不是“0”。\n"},
        {{"--quality", "high"}, "--quality 需要1到100的整数，而不是“high”。\n"},
        {{"--png-level", "10"}, "--png-level 需要0到9的整数，而不是“10”。\n"},
    };
    // Out-of-range or non-numeric values for --quality and --png-level are usage errors with
    // status 2.
    for (const auto& refusal : refusals) {
        const Result result = RunBatch(refusal.arguments + QStringList{input, Path("refused.jpg")});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, refusal.message);
    }
}

}  // namespace
