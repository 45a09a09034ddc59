// The history written as a command line and as Python: what is copied, run
// on the opened file, gives the shown picture to the last bit; what cannot
// be written is named, and the text says that it does not give the picture.
#include "core/document_window.h"
#include "document/history_script.h"
#include "ops/operation_table.h"
#include "ops/random_number.h"
#include "raster/canvas.h"
#include "raster/png_codec.h"
#include "raster/files.h"
#include "raster/picture_file.h"
#include "tests/support/document_fixture.h"
#include "tests/support/pictures.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Field texts other than the dialogs' defaults, as a user types them.
QStringList TypedFields(const ImageOperation& operation)
{
    // Some typed texts carry a leading space, a plus sign or a trailing zero. Every picture must
    // still match to the bit, so whatever the written texts make of these values must give the
    // same result as the fields the dialog accepted.
    const struct {
        const char* name;
        QStringList fields;
    } typed[] = {
        {"weighted-grey", {"0.2", " 0.50", "0.3"}}, {"contrast", {"1.30", "-20"}}, {"brightness", {"+40"}},
        {"smooth", {"3", "1", "2", "1", "2", "4", "2", "1", "2", "1"}},
        {"roberts", {"25"}}, {"laplacian", {"2"}}, {"emboss", {"3", "100"}}, {"exposure", {"100"}},
        {"diffusion", {"7"}}, {"mosaic", {"4"}},
    };
    // Operations are matched on their batch name. Any operation not in the table falls through to
    // the fields of its declared defaults.
    for (const auto& t : typed)
        if (QString(operation.BatchName) == t.name)
            return t.fields;
    // A parameter's Default may hold several comma-separated fields, so "1,2" gives two entries.
    // An operation with no parameters gives an empty list.
    QStringList defaults;
    for (const OperationParameter& parameter : operation.Parameters)
        defaults << QString(parameter.Default).split(',');
    return defaults;
}

// The status stays at -1 unless it is overwritten with the process's exit code.
struct TextRun {
    int status = -1;
    QString err;
};

// Feeds the text to the program on standard input and gives back its exit code and whatever it
// wrote to standard error.
TextRun RunText(const QString& program, const QStringList& arguments, const QString& text)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Putting the batch program's folder first on PATH lets a bare program name in the copied text
    // find the built program before any other of that name.
    environment.insert("PATH", QFileInfo(QUORREL_BATCH_PATH).absolutePath() + ":" + environment.value("PATH"));
#ifdef QUORREL_MODULE_DIR
    // Lets the Python text import its module from the build rather than from an installed copy.
    environment.insert("PYTHONPATH", QUORREL_MODULE_DIR);
#endif
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Closing the write channel gives the shell or Python the end of its input. Without it they
    // would wait for more text and never finish.
    process.write(text.toUtf8());
    process.closeWriteChannel();
    // The wait allows 60 seconds. On a timeout the expectation fails, but the exit code and error
    // text are still read.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

class HistoryScriptTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A 23 x 17 picture. The whole-picture selection in the chain test, {0, 0, 22, 16}, is its
        // last column and last row.
        MakeVariedPicture(picture_, 23, 17);
        input_ = folder_.filePath("in put.png");   // a space, which the shell must be given quoted
        WriteWholeFile(input_, EncodePng(picture_));
        // Puts the random number sequence back at its start, so that an operation drawing random
        // numbers begins where a fresh run of the copied text begins.
        RestartRandomNumber();
    }

    // Recording input_ as the opened file gives the history a file to start from. A document
    // opened without it yields "图像不是从文件打开的" instead.
    TForm2& Open()
    {
        TForm2& document = OpenDocument(picture_);
        document.Document().NoteOpenedFile(input_);
        return document;
    }

    // Runs an operation as the menu does, with the field texts as typed,
    // confined to the selection when one is given.
    void Apply(TForm2& document, const ImageOperation& operation, const QStringList& fields,
               std::optional<TSelection> selection = std::nullopt, TColor background = clWhite)
    {
        OperationArguments arguments;
        arguments.ClearColour = background;
        // Check reads the typed fields into the arguments. A non-empty answer means the fields
        // were refused, and the operation's name is reported.
        if (operation.Check) {
            ASSERT_EQ(operation.Check(fields, arguments), "") << operation.BatchName;
        }
        // Without a selection an empty one is set, so a selection left from before cannot confine
        // the operation. The bool decides whether it is confined.
        tools_->SetSelection(selection.value_or(TSelection{}));
        document.ApplyOperation(operation, arguments, selection.has_value(), fields);
    }

    // Runs the copied texts and compares their pictures with the shown one.
    void ExpectBothReproduce(const TForm2& document)
    {
        const HistoryScript script = WriteHistoryScript(document.Document());
        ASSERT_TRUE(script.Reproduces) << script.CommandLine.toStdString();
        // The copied texts write their result beside the input, with "-结果" added to its name. The
        // space and the non-ASCII characters must survive the quoting.
        const QString result = folder_.filePath("in put-结果.png");
        const std::vector<TColor> shown = PixelsOf(document.Document().ShownBitmap());
        // Removing the result after each comparison stops the Python run from passing on the file
        // the shell run left behind.
        const auto expectResult = [&](const TextRun& run, const QString& text) {
            ASSERT_EQ(run.status, 0) << text.toStdString() << run.err.toStdString();
            TBitmap written;
            ReadPictureFile(result, written);
            EXPECT_EQ(PixelsOf(written), shown) << text.toStdString();
            QFile::remove(result);
        };
        // With no arguments, /bin/sh reads the command line from standard input.
        expectResult(RunText("/bin/sh", {}, script.CommandLine), script.CommandLine);
#ifdef QUORREL_PYTHON
        // With "-", Python reads its program from standard input.
        expectResult(RunText(QUORREL_PYTHON, {"-"}, script.Python), script.Python);
#endif
    }

    QTemporaryDir folder_;
    TBitmap picture_;
    QString input_;
};

}  // namespace

TEST_F(HistoryScriptTest, EveryOperationWithTypedParametersWithAndWithoutASelection)
{
    for (const ImageOperation& operation : ImageOperations()) {
        for (const bool selected : {false, true}) {
            // An operation that needs a selection is only run with one.
            if (operation.NeedsSelection && !selected)
                continue;
            SCOPED_TRACE(std::string(operation.BatchName) + (selected ? " selected" : ""));
            // Each document starts the random sequence afresh, as each run of its copied texts
            // does.
            RestartRandomNumber();
            TForm2& document = Open();
            // The selection {-3, 2, 14, 30} reaches past the left edge and below the last row, 16,
            // so both texts must carry a selection that the picture clips. The background colour
            // is not white, so any fill shows it.
            Apply(document, operation, TypedFields(operation),
                  selected ? std::optional<TSelection>(TSelection{-3, 2, 14, 30}) : std::nullopt,
                  PackColor(0x20, 0x40, 0x80));
            ExpectBothReproduce(document);
            // Frees the document's slot before the next opening.
            workspace_->ReleaseSlot(document.SlotIndex);
        }
    }
}

TEST_F(HistoryScriptTest, AChainWithSelectionsBackgroundsAnUndoAndAJump)
{
    TForm2& document = Open();
    const auto op = [](const char* handler) -> const ImageOperation& { return *FindOperation(handler); };
    Apply(document, op("N14"), {"1.5", "-20"});                                   // contrast
    Apply(document, op("N31"), {}, TSelection{2, 2, 10, 9});                      // invert, selected
    // The undone inversion must not appear in the texts, although the brightness step after it
    // does.
    document.Document().Undo();
    Apply(document, op("N21"), {"30"}, TSelection{5, 1, 20, 12});                 // brightness
    Apply(document, op("N50"), {}, TSelection{1, 1, 4, 4}, PackColor(9, 8, 7));   // delete
    Apply(document, op("N37"), {"2", "90"});                                      // emboss, whole picture
    Apply(document, op("N52"), {}, TSelection{0, 0, 3, 3}, PackColor(1, 2, 3));   // clear
    Apply(document, op("N43"), {});                                               // binarise
    // Back to the delete: the emboss, clear and binarise are dropped.
    ASSERT_TRUE(document.Document().JumpToState(3));
    Apply(document, op("N42"), {}, TSelection{0, 0, 22, 16});                     // soften, the whole picture selected
    ExpectBothReproduce(document);

    const HistoryScript script = WriteHistoryScript(document.Document());
    // The undone inversion is not in it; each later selection and background
    // comes where it changes.
    EXPECT_TRUE(script.CommandLine.contains("-结果.png' contrast=1.5,-20 select=5,1,20,12 brightness=30 "
                                            "select=1,1,4,4 background=090807 delete select=0,0,22,16 soften\n"))
        << script.CommandLine.toStdString();
    EXPECT_TRUE(script.Python.contains("picture = quorrel.contrast(picture, a=1.5, b=-20)"))
        << script.Python.toStdString();
}

TEST_F(HistoryScriptTest, WhatCannotBeWrittenIsNamedAndTheTextSaysSo)
{
    const QString warning = "不能重现显示的图像";
    const struct {
        const char* name;
        std::function<void(TForm2&)> steps;
        const char* named;
    } cases[] = {
        {"strokes before an operation", [&](TForm2& d) {
             // A pixel set straight on the shown picture is not a recorded step, so no text can
             // reproduce it.
             d.Document().ShownBitmap().Canvas()->SetPixel(3, 3, clBlack);
             Apply(d, *FindOperation("N31"), {});
         }, "第2行“图像反相”之前在图像上画的笔画"},
        {"strokes after the last step", [&](TForm2& d) {
             Apply(d, *FindOperation("N31"), {});
             d.Document().ShownBitmap().Canvas()->SetPixel(3, 3, clBlack);
         }, "最后一步之后在图像上画的笔画"},
        {"a merged paste layer", [&](TForm2& d) {
             d.CommitEdit("合并图层", [](TBitmap& picture) { picture.Canvas()->SetPixel(0, 0, clBlack); });
         }, "第2行“合并图层”：合并的粘贴图层"},
        {"a diffusion after another run's diffusion", [&](TForm2& d) {
             // Drawing one random number first puts the diffusion at a different point in the
             // sequence from a fresh run, so its result cannot be reproduced.
             RandomNumber();
             Apply(d, *FindOperation("N40"), {"5"});
         }, "第2行“扩散效果”：它的随机数"},
        {"the opened state dropped from the ring", [&](TForm2& d) {
             // The opening plus nine inversions are more states than the history keeps, so the
             // opened state is dropped and the first steps after it are lost.
             for (int i = 0; i < 9; ++i)
                 Apply(d, *FindOperation("N31"), {});
         }, "打开文件之后的前几步"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm2& document = Open();
        c.steps(document);
        const HistoryScript script = WriteHistoryScript(document.Document());
        EXPECT_FALSE(script.Reproduces);
        for (const QString& text : {script.CommandLine, script.Python}) {
            EXPECT_TRUE(text.contains(warning)) << text.toStdString();
            EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        }
        workspace_->ReleaseSlot(document.SlotIndex);
    }

    // A picture that no file holds.
    TForm2& made = OpenDocument(picture_);
    const HistoryScript script = WriteHistoryScript(made.Document());
    EXPECT_FALSE(script.Reproduces);
    EXPECT_TRUE(script.CommandLine.contains("图像不是从文件打开的")) << script.CommandLine.toStdString();
}
