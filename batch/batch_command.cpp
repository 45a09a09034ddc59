#include "batch/batch_command.h"

#include "document/picture_document.h"
#include "ops/operation_table.h"
#include "raster/exceptions.h"
#include "raster/jpeg_image.h"
#include "raster/picture_file.h"

#include <optional>
#include <vector>

namespace {

const char* const Usage =
    "Usage: quorrelshop-batch [--select L,T,R,B] [--background RRGGBB] INPUT OUTPUT [OP ...]\n"
    "\n"
    "Reads INPUT (BMP, JPEG or PNG, told apart by their first bytes), applies each OP\n"
    "in order to one picture with its history, and writes OUTPUT: a PNG file when its\n"
    "name ends in .png, else a 24-bit BMP file. Nothing is written unless every step\n"
    "succeeds.\n"
    "\n"
    "  --select L,T,R,B     work only inside this rectangle (inclusive pixel bounds)\n"
    "  --background RRGGBB  background colour, red, green, blue in hex (white)\n"
    "\n"
    "Operations (parameters as the program's dialogs take them):\n";

const char* const StatusHelp =
    "\n"
    "Exit status: 0 done, 1 a file could not be read, decoded or written,\n"
    "2 a usage error or a refused parameter.\n";

// One step of the command line.
struct Step {
    const ImageOperation* operation = nullptr;   // null for undo and redo
    bool undo = false;
    OperationArguments arguments;
};

struct Command {
    std::optional<TSelection> selection;
    TColor background = clWhite;   // for the clearing operations
    QString input, output;
    std::vector<Step> steps;
};

// A refused command line: the message for standard error.
struct Refusal {
    QString message;
};

const ImageOperation* OperationNamed(const QString& name)
{
    for (const ImageOperation& operation : ImageOperations())
        if (operation.BatchName && name == operation.BatchName)
            return &operation;
    return nullptr;
}

TSelection ParseSelection(const QString& text)
{
    const QStringList parts = text.split(',');
    bool ok = parts.size() == 4;
    int bounds[4] = {};
    for (int i = 0; ok && i < 4; ++i)
        bounds[i] = parts[i].trimmed().toInt(&ok);
    if (!ok)
        throw Refusal{QString("--select needs four integers L,T,R,B, not \"%1\"").arg(text)};
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

TColor ParseColour(const QString& text)
{
    bool ok = text.size() == 6;
    const uint rgb = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok)
        throw Refusal{QString("--background needs a colour RRGGBB in hex, not \"%1\"").arg(text)};
    return PackColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

Step ParseStep(const QString& text)
{
    Step step;
    if (text == "undo" || text == "redo") {
        step.undo = text == "undo";
        return step;
    }
    const int equals = text.indexOf('=');
    const QString name = equals < 0 ? text : text.left(equals);
    step.operation = OperationNamed(name);
    if (!step.operation)
        throw Refusal{QString("Unknown operation \"%1\"; --help lists them").arg(name)};
    const bool takesParameters = step.operation->Check != nullptr;
    if (takesParameters != (equals >= 0))
        throw Refusal{takesParameters ? QString("%1 needs parameters: %2=%3")
                                            .arg(name, name, step.operation->BatchParameters)
                                      : QString("%1 takes no parameters").arg(name)};
    if (takesParameters) {
        try {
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
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--select" || argument == "--background") {
            if (i + 1 == arguments.size())
                throw Refusal{argument + " needs a value"};
            const QString value = arguments[++i];
            if (argument == "--select")
                command.selection = ParseSelection(value);
            else
                command.background = ParseColour(value);
            continue;
        }
        if (argument.startsWith("--"))
            throw Refusal{QString("Unknown option %1").arg(argument)};
        positional << argument;
    }
    if (positional.size() < 2)
        throw Refusal{"INPUT and OUTPUT are needed"};
    command.input = positional[0];
    command.output = positional[1];
    for (int i = 2; i < positional.size(); ++i) {
        command.steps.push_back(ParseStep(positional[i]));
        const ImageOperation* operation = command.steps.back().operation;
        if (operation && operation->NeedsSelection && !command.selection)
            throw Refusal{QString("%1 needs --select").arg(operation->BatchName)};
        if (operation)
            command.steps.back().arguments.ClearColour = command.background;
    }
    return command;
}

void PrintHelp(QTextStream& out)
{
    out << Usage;
    for (const ImageOperation& operation : ImageOperations()) {
        if (!operation.BatchName)
            continue;
        out << "  " << operation.BatchName;
        if (operation.BatchParameters)
            out << "=" << operation.BatchParameters;
        out << "\n";
    }
    out << "  undo, redo\n" << StatusHelp;
}

}  // namespace

int RunBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.contains("--help")) {
        PrintHelp(out);
        return BatchDone;
    }
    Command command;
    try {
        command = ParseCommand(arguments);
    } catch (const Refusal& refusal) {
        err << refusal.message << "\n";
        return BatchRefused;
    }
    try {
        TBitmap picture;
        TJPEGImage jpegDecoder;
        ReadPictureFile(command.input, picture, jpegDecoder);
        PictureDocument document;
        document.Fill(picture);
        // One selection for the run, clamped by each frame as the program's
        // own is, and confining the steps until one ends it, as the menu's
        // clearing of the whole picture drops the select tool; a step that
        // needs the selection then does nothing, as in the menu.
        TSelection selection = command.selection.value_or(TSelection{});
        bool confined = command.selection.has_value();
        for (const Step& step : command.steps) {
            if (!step.operation) {
                step.undo ? document.Undo() : document.Redo();
                continue;
            }
            if (step.operation->NeedsSelection && !confined)
                continue;
            OperationFrame frame(selection, confined, nullptr);
            const OperationResults results = document.RunOperation(*step.operation, step.arguments, frame);
            if (step.operation->EndsSelection)
                confined = false;
            if (step.operation->Results == ResultDialog::BinarisationThreshold)
                out << "threshold " << results.BinaryThreshold << "\n";
        }
        WritePictureFile(command.output, document.ShownBitmap());
    } catch (const PlatformError& error) {
        err << WithFullStop(error.Message()) << "\n";
        return BatchFileFailed;
    }
    return BatchDone;
}
