/*
 * Parses a batch command line into options, one or two file names and a list of steps, then reads
 * the input picture into a document and runs the steps on it in order. At the end it writes the
 * shown bitmap or prints its histograms. ParseCommand and ParseStep report every usage error by
 * throwing a Refusal. RunBatchCommand catches it and returns status 2 before any file is opened.
 * Failures while reading, running or writing arrive as std::exception and give status 1. The
 * selection, whether it confines the steps, and the background colour are carried from step to
 * step in RunBatchCommand.
 */
#include "batch/batch_command.h"

#include "batch/batch_messages.h"
#include "document/picture_document.h"
#include "ops/histogram.h"
#include "ops/operation_table.h"
#include "raster/exceptions.h"
#include "raster/messages.h"
#include "raster/picture_file.h"

#include <optional>
#include <vector>

namespace {

// The usage text, its formats taken from the format table.
QString Usage()
{
    // Each written format adds one entry: its extensions, each prefixed with a dot and joined by
    // 、, then 写 and the format's name.
    QStringList written;
    for (const PictureFormat* format : WrittenFormats())
        written << "." + format->Extensions.join("、.") + " 写" + format->Name;
    return QString(
               "用法：quorrelshop-batch [--select L,T,R,B] [--background RRGGBB] [--quality N] [--png-level N]\n"
               "                        INPUT OUTPUT [OP ...]\n"
               "      quorrelshop-batch --histogram [--select L,T,R,B] [--background RRGGBB] INPUT [OP ...]\n"
               "\n"
               "读取 INPUT（%1文件，按文件开头的字节区分），对这一幅图像及其历史\n"
               "依次执行每个 OP，然后按 OUTPUT 名字的扩展名写出：%2；没有扩展名时写24位BMP文件，\n"
               "其他扩展名被拒绝。只有每一步都成功时才写出文件。\n"
               "\n"
               "  --select L,T,R,B     只处理这个矩形之内（像素边界，含两端）\n"
               "  --background RRGGBB  背景色：红、绿、蓝的十六进制值（默认白色）\n"
               "  --quality N          JPEG文件的质量，1到100（默认%3）\n"
               "  --png-level N        PNG文件的压缩级别，0（不压缩）到9（最小），默认%4\n"
               "  --histogram          不写文件，而在标准输出上以CSV格式给出最后的图像（有 --select 时为选区）\n"
               "                       每个灰度级（0到255）的灰度、红、绿、蓝像素数；二值化的阈值改到标准错误上\n"
               "\n"
               "在步骤之间，select=L,T,R,B 使后面的步骤只处理这个矩形之内，\n"
               "background=RRGGBB 使后面的步骤用这个背景色。\n"
               "\n"
               "操作（参数与程序的对话框相同）：\n")
        .arg(ReadFormatNames(), written.join("，"))
        .arg(DefaultJpegQuality)
        .arg(DefaultPngLevel);
}

// Printed by PrintHelp after the operation list; the numbers match BatchDone, BatchFileFailed and
// BatchRefused.
const char* const StatusHelp =
    "\n"
    "退出状态：0 完成；1 无法读取、解码或写入文件，或内存不足；\n"
    "2 用法错误或参数被拒绝。\n";

// One step of the command line: an operation, undo or redo, or a new
// selection or background colour for the steps after it.
struct Step {
    // A parsed step has operation, selection or background set, or none of them for undo and redo,
    // where undo tells which of the two.
    const ImageOperation* operation = nullptr;   // null for the others
    bool undo = false;
    // Filled by the operation's Check; ClearColour is overwritten when the step runs.
    OperationArguments arguments;
    std::optional<TSelection> selection;
    std::optional<TColor> background;
};

struct Command {
    // Absent when --select is not given, so the steps start unconfined.
    std::optional<TSelection> selection;
    TColor background = clWhite;   // for the clearing operations
    // Fields stay at their defaults unless --quality or --png-level set them.
    PictureWriteOptions writing;
    bool histogram = false;        // the histograms on standard output instead of a file
    // output stays empty in histogram mode.
    QString input, output;
    std::vector<Step> steps;
};

// A refused command line: the message for standard error.
struct Refusal {
    QString message;
};

// Never returns; the Refusal reaches RunBatchCommand, which prints it and returns BatchRefused.
[[noreturn]] void RefuseUsage(const QString& message) { throw Refusal{WithFullStop(message)}; }

// Linear search of the operation table; an operation without a BatchName cannot be named, and an
// unknown name gives nullptr.
const ImageOperation* OperationNamed(const QString& name)
{
    for (const ImageOperation& operation : ImageOperations())
        if (operation.BatchName && name == operation.BatchName)
            return &operation;
    return nullptr;
}

// The value of --select or of a select= step, named by option in refusals.
TSelection ParseSelection(const QString& option, const QString& text)
{
    // Parts are trimmed, so "10, 20,30,40" gives {10,20,30,40}. "1,2,3" fails the count, and a
    // non-integer part stops the loop with ok false.
    const QStringList parts = text.split(',');
    bool ok = parts.size() == 4;
    int bounds[4] = {};
    for (int i = 0; ok && i < 4; ++i)
        bounds[i] = parts[i].trimmed().toInt(&ok);
    if (!ok)
        RefuseUsage(Messages::BatchSelectionInvalid(option, text));
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

TColor ParseColour(const QString& option, const QString& text)
{
    // Exactly six hex digits. "FF8000" gives rgb 0xFF8000, and the shifts leave 0xFF, 0x80 and
    // 0x00 in the low byte of the red, green and blue arguments.
    bool ok = text.size() == 6;
    const uint rgb = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok)
        RefuseUsage(Messages::BatchColourInvalid(option, text));
    return PackColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

int ParseNumber(const QString& option, const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Both ends are inclusive, so "--quality 0" is refused for the range 1 to 100.
    if (!ok || value < lowest || value > highest)
        RefuseUsage(Messages::BatchNumberInvalid(option, text, lowest, highest));
    return value;
}

Step ParseStep(const QString& text)
{
    Step step;
    // Checked before any '=' handling, so undo and redo never take parameters.
    if (text == "undo" || text == "redo") {
        step.undo = text == "undo";
        return step;
    }
    const int equals = text.indexOf('=');
    // The name ends at the first '=', so "a=b=c" gives name "a" and parameter text "b=c". A bare
    // "select" with no '=' falls through to the operation lookup.
    const QString name = equals < 0 ? text : text.left(equals);
    if (name == "select" && equals >= 0) {
        step.selection = ParseSelection("select=", text.mid(equals + 1));
        return step;
    }
    if (name == "background" && equals >= 0) {
        step.background = ParseColour("background=", text.mid(equals + 1));
        return step;
    }
    step.operation = OperationNamed(name);
    if (!step.operation)
        RefuseUsage(Messages::BatchUnknownOperation(name));
    const bool takesParameters = step.operation->Check != nullptr;
    // An operation takes parameters exactly when it has a Check; "invert=1" or a parametered name
    // without '=' is refused.
    if (takesParameters != (equals >= 0))
        RefuseUsage(takesParameters ? Messages::BatchNeedsParameters(name, step.operation->BatchParameters)
                                    : Messages::BatchTakesNoParameters(name));
    if (takesParameters) {
        try {
            // The parameter text is split on commas. Check fills step.arguments and returns a
            // non-empty text to refuse; that text is thrown as it stands.
            const QString refusal = step.operation->Check(text.mid(equals + 1).split(','), step.arguments);
            if (!refusal.isEmpty())
                throw Refusal{refusal};
        } catch (const ConvertError& error) {
            throw Refusal{WithFullStop(error.Message())};
        }
    }
    return step;
}

Command ParseCommand(const QStringList& arguments)
{
    Command command;
    QStringList positional;
    // Options may appear anywhere among the positional arguments.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--select" || argument == "--background" || argument == "--quality"
            || argument == "--png-level") {
            if (i + 1 == arguments.size())
                RefuseUsage(Messages::BatchNeedsValue(argument));
            // The next argument is taken as the value even if it begins with "--".
            const QString value = arguments[++i];
            if (argument == "--select")
                command.selection = ParseSelection(argument, value);
            else if (argument == "--background")
                command.background = ParseColour(argument, value);
            else if (argument == "--quality")
                command.writing.JpegQuality = ParseNumber(argument, value, 1, 100);
            else
                command.writing.PngLevel = ParseNumber(argument, value, 0, 9);
            continue;
        }
        if (argument == "--histogram") {
            command.histogram = true;
            continue;
        }
        if (argument.startsWith("--"))
            RefuseUsage(Messages::BatchUnknownOption(argument));
        positional << argument;
    }
    // With the histograms there is no output file.
    const int files = command.histogram ? 1 : 2;
    // The first positional argument is INPUT, the second OUTPUT unless --histogram is given, and
    // the rest are steps.
    if (positional.size() < files)
        RefuseUsage(command.histogram ? Messages::BatchInputMissing() : Messages::BatchFilesMissing());
    command.input = positional[0];
    if (!command.histogram)
        command.output = positional[1];
    bool selectionGiven = command.selection.has_value();
    for (int i = files; i < positional.size(); ++i) {
        command.steps.push_back(ParseStep(positional[i]));
        const Step& step = command.steps.back();
        // Only --select or an earlier select= step satisfies an operation that needs a selection;
        // a later select= does not.
        selectionGiven = selectionGiven || step.selection;
        if (step.operation && step.operation->NeedsSelection && !selectionGiven)
            RefuseUsage(Messages::BatchNeedsSelection(step.operation->BatchName));
    }
    return command;
}

void PrintHelp(QTextStream& out)
{
    out << Usage();
    for (const ImageOperation& operation : ImageOperations()) {
        if (!operation.BatchName)
            continue;
        out << "  " << operation.BatchName;
        // "=" is shown only for operations that take parameters; BatchParameters of one without a
        // Check follows the name directly.
        if (operation.BatchParameters)
            out << (operation.Check ? "=" : "") << operation.BatchParameters;
        out << "\n";
    }
    out << "  undo、redo\n" << StatusHelp;
}

}  // namespace

int RunBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // --help anywhere wins over every other argument, even invalid ones.
    if (arguments.contains("--help")) {
        PrintHelp(out);
        return BatchDone;
    }
    Command command;
    try {
        // Every usage error is found here, before the input is read.
        command = ParseCommand(arguments);
    } catch (const Refusal& refusal) {
        err << refusal.message << "\n";
        return BatchRefused;
    }
    try {
        // An output name of no written format is refused before any work.
        if (!command.histogram)
            WrittenFormatOfName(command.output);
        TBitmap picture;
        ReadPictureFile(command.input, picture);
        PictureDocument document;
        document.Fill(picture);
        // One selection for the run, clamped by each frame as the program's
        // own is, and confining the steps until one ends it, as the menu's
        // clearing of the whole picture drops the select tool; a step that
        // needs the selection then does nothing, as in the menu.
        // A select= step confines the steps after it again.
        TSelection selection = command.selection.value_or(TSelection{});
        // While false, steps that need a selection are skipped.
        bool confined = command.selection.has_value();
        TColor background = command.background;
        // The histograms take standard output, the thresholds standard error.
        QTextStream& reports = command.histogram ? err : out;
        for (const Step& step : command.steps) {
            if (step.selection) {
                selection = *step.selection;
                confined = true;
                continue;
            }
            if (step.background) {
                background = *step.background;
                continue;
            }
            if (!step.operation) {
                step.undo ? document.Undo() : document.Redo();
                continue;
            }
            // Skipped silently, matching the menu after the selection has ended.
            if (step.operation->NeedsSelection && !confined)
                continue;
            // A copy, so the parsed step is untouched; ClearColour takes the background current at
            // this step.
            OperationArguments arguments = step.arguments;
            arguments.ClearColour = background;
            OperationFrame frame(selection, confined, nullptr);
            const OperationResults results = document.RunOperation(*step.operation, arguments, frame);
            // After such an operation, later selection-needing steps are skipped until a select=
            // step.
            if (step.operation->EndsSelection)
                confined = false;
            if (step.operation->Results == ResultDialog::BinarisationThreshold)
                reports << "阈值 " << results.BinaryThreshold << "\n";
        }
        if (command.histogram) {
            const TBitmap& shown = document.ShownBitmap();
            out << HistogramCsv(CountChannelLevels(
                shown, confined ? selection : TSelection{0, 0, shown.Width() - 1, shown.Height() - 1}));
            return BatchDone;
        }
        // Reached only after every step has succeeded; any throw before this leaves no output
        // written.
        WritePictureFile(command.output, document.ShownBitmap(), command.writing);
    } catch (const std::exception& error) {
        // A file that cannot be read, decoded or written, or memory that ran
        // out: nothing has been written.
        err << WithFullStop(MessageOf(error)) << "\n";
        return BatchFileFailed;
    }
    return BatchDone;
}
