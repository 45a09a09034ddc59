/*
 * Writes the picture's kept history, from the oldest listed state up to the current one, as a
 * quorrelshop-batch command line and as a Python script. Each script opens with comment lines that
 * either say it gives the shown image or list what it lacks. WriteHistoryScript walks each step's
 * StateOrigin and turns its fields into canonical numbers through FieldsByParameter and
 * CanonicalNumber. It also tracks the command line's selection, background and random-generator
 * state, so that a new option is written only when a step needs one. Shared problems go into both
 * headings, and batch-only and Python-only problems go into their own.
 */
#include "document/history_script.h"

#include "ops/operation_table.h"
#include "ops/random_number.h"
#include "raster/convert.h"
#include "raster/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// A field's number in the one form that the command line and Python both
// hand to the check as the same value: a whole number as an integer, any
// other as the shortest text of its 32-bit value, with a point or an
// exponent so that Python takes it as a real number. Nothing for a text that
// is no number.
std::optional<QString> CanonicalNumber(const QString& text)
{
    try {
        // A whole number is tried first, so "3" stays the integer "3".
        return QString::number(StrToInt(text));
    } catch (const ConvertError&) {
    }
    try {
        const float value = StrToSingle(text);
        // For example, "2.5" is exactly a float and comes out as "2.5".
        QString shortest = QString::number(double(value), 'g', QLocale::FloatingPointShortest);
        // A text such as "2.0" that StrToInt rejects comes out as "2", so ".0" is added to keep it
        // a real number.
        if (!shortest.contains('.') && !shortest.contains('e'))
            shortest += ".0";
        const float back = StrToSingle(shortest);
        // The bits are compared, so the text is accepted only if it converts back to exactly the
        // same float; otherwise the result is nothing.
        if (std::memcmp(&back, &value, sizeof value) == 0)
            return shortest;
    } catch (const ConvertError&) {
    }
    return std::nullopt;
}

// The canonical fields of each parameter in turn: one for a number, a
// template's width and its cells; nothing when they do not fit.
std::optional<std::vector<QStringList>> FieldsByParameter(const ImageOperation& operation, const QStringList& fields)
{
    std::vector<QStringList> byParameter;
    // next is the first field not yet taken by a parameter.
    int next = 0;
    for (const OperationParameter& parameter : operation.Parameters) {
        int count = 1;
        if (parameter.Form == ParameterForm::Template) {
            const std::optional<QString> width = next < fields.size() ? CanonicalNumber(fields[next]) : std::nullopt;
            const int w = width ? width->toInt() : 0;
            // A template's first field is its width, which must be 1 to 4; width 3 takes 1 + 9 =
            // 10 fields.
            if (w < 1 || w > 4)
                return std::nullopt;
            count = 1 + w * w;
        }
        if (next + count > fields.size())
            return std::nullopt;
        QStringList canonical;
        for (int i = next; i < next + count; ++i) {
            const std::optional<QString> number = CanonicalNumber(fields[i]);
            if (!number)
                return std::nullopt;
            canonical << *number;
        }
        byParameter.push_back(canonical);
        next += count;
    }
    // Fields left over after the last parameter make the whole list unusable, just as too few do.
    if (next != fields.size())
        return std::nullopt;
    return byParameter;
}

QString ShellQuoted(const QString& text)
{
    // A text made only of these characters needs no quotes; an empty text does not match, so it
    // comes out as ''.
    static const QRegularExpression plain("^[A-Za-z0-9_./,=+:-]+$");
    if (plain.match(text).hasMatch())
        return text;
    // Each ' becomes '\'' (close the quotes, an escaped quote, reopen), so it's becomes 'it'\''s'.
    return "'" + QString(text).replace("'", "'\\''") + "'";
}

QString PythonQuoted(const QString& text)
{
    // Backslashes are doubled first, so the escapes added after them are not doubled again.
    return "'" + QString(text).replace("\\", "\\\\").replace("'", "\\'").replace("\n", "\\n") + "'";
}

QString BoundsText(const TSelection& s, const QString& separator)
{
    return QStringList{QString::number(s.SelLeft), QString::number(s.SelTop), QString::number(s.SelRight),
                       QString::number(s.SelBottom)}
        .join(separator);
}

QString HexColour(TColor colour)
{
    // Writes the low byte first, two lowercase hex digits per byte, so 0x0000FF gives "ff0000".
    return QString("%1%2%3")
        .arg(colour & 0xFF, 2, 16, QChar('0'))
        .arg((colour >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((colour >> 16) & 0xFF, 2, 16, QChar('0'));
}

QString PythonColour(TColor colour)
{
    return QString("(%1, %2, %3)").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
}

// Right and bottom are inclusive, so 320 x 240 gives 0,0,319,239.
TSelection WholePicture(int width, int height) { return {0, 0, width - 1, height - 1}; }

// The comment lines at the top: where the text comes from, and either that
// it gives the shown picture or why it does not.
QString Heading(const QString& comment, int lastLine, const QStringList& problems, const QString& what)
{
    QString text = QString("%1 QuorrelShop 的历史：从打开的文件到显示的状态（历史列表第1行到第%2行）\n")
                       .arg(comment)
                       .arg(lastLine);
    if (problems.isEmpty())
        return text + QString("%1 %2得到与显示的图像逐字节相同的图像。\n").arg(comment, what);
    text += QString("%1 注意：%2不能重现显示的图像，因为其中缺少：\n").arg(comment, what);
    for (const QString& problem : problems)
        text += QString("%1   %2\n").arg(comment, problem);
    return text;
}

}  // namespace

QString PythonLiteral(const OperationParameter& parameter, const QStringList& fields)
{
    // For a template, the first field is the width and the cells follow row by row, so
    // ["2","1","2","3","4"] gives ((1, 2), (3, 4)).
    if (parameter.Form == ParameterForm::Number)
        return fields.value(0);
    const int width = fields.value(0).toInt();
    QStringList rows;
    for (int i = 0; i < width; ++i)
        rows << "(" + fields.mid(1 + i * width, width).join(", ") + ")";
    return "(" + rows.join(", ") + ")";
}

HistoryScript WriteHistoryScript(const PictureDocument& document)
{
    const HistoryRing& ring = document.History;
    // States after the current one, which can still be redone, are left out.
    const int last = ring.CurrentIndex();
    QStringList problems, batchProblems, pythonProblems;

    const StateOrigin& first = ring.OriginAt(0);
    QString input = first.FileName;
    // When the oldest kept state was not opened from a file, the document's file name stands in,
    // or a placeholder name if there is none; either way a problem is recorded.
    if (first.Making != StateMaking::OpenedFile) {
        input = document.OpenedFileName();
        if (input.isEmpty()) {
            input = "图像.png";
            problems << "图像不是从文件打开的（新建、屏幕截图或剪贴板）：" + input + "只是个占位的名字";
        } else {
            problems << "打开文件之后的前几步：历史只保留最近的九个状态";
        }
    }
    const QFileInfo inputInfo(input);
    // The output sits beside the input, so dir/a.png gives dir/a-结果.png.
    const QString output = inputInfo.dir().filePath(inputInfo.completeBaseName() + "-结果.png");

    // The command line's selection and background as its steps go, to say a
    // new one only where a step needs another.
    QStringList options, tokens;
    std::optional<TSelection> selection;
    bool confined = false;
    TColor background = clWhite;
    // Follows the generator as a single batch run would use it, from its starting state through
    // each step that draws numbers.
    std::uint32_t batchRandom = StartingRandomNumberState();
    bool batchRandomKnown = true;
    QStringList pythonLines{"import quorrel", "picture = quorrel.read(" + PythonQuoted(input) + ")"};

    // Index 0 is the opened picture, so the steps start at 1.
    for (int index = 1; index <= last; ++index) {
        const StateOrigin& origin = ring.OriginAt(index);
        const QString step = QString("第%1行“%2”").arg(index + 1).arg(ring.LabelAt(index));
        if (origin.StartedFromStrokes)
            problems << step + "之前在图像上画的笔画";
        const ImageOperation* operation = origin.Operation;
        if (origin.Making != StateMaking::Operation || !operation || !operation->BatchName) {
            problems << step + (origin.Making == StateMaking::Edit ? "：合并的粘贴图层" : "：无法写成命令的一步");
            continue;
        }
        const std::optional<std::vector<QStringList>> parameters = FieldsByParameter(*operation, origin.Fields);
        if (!parameters) {
            problems << step + "：参数无法写成数字";
            continue;
        }
        // An operation that draws random numbers gives the shown pixels
        // only from the generator's state it started from: the command line
        // goes on from a fresh run's, each Python function starts afresh.
        if (origin.RandomStateBefore != origin.RandomStateAfter) {
            const QString unlike = step + "：它的随机数（程序里此前的扩散用过发生器）";
            // Once a step starts from a state the run would not have reached, the run's state is
            // unknown, and every later random step is reported for the command line.
            if (batchRandomKnown && batchRandom == origin.RandomStateBefore) {
                batchRandom = origin.RandomStateAfter;
            } else {
                batchProblems << unlike;
                batchRandomKnown = false;
            }
            // Each Python function starts from the starting state, so only a step that began from
            // that state matches.
            if (origin.RandomStateBefore != StartingRandomNumberState())
                pythonProblems << unlike;
        }

        const bool regionMatters = !operation->WholePicture;
        const TSelection whole = WholePicture(origin.Width, origin.Height);
        const bool selected = regionMatters && (origin.Region != whole || operation->NeedsSelection);
        if (regionMatters) {
            // This is the region the command line's current selection would reach, clamped to this
            // step's size. A new select is written when it differs from the step's region, or when
            // the operation needs a selection and none is in force.
            const TSelection reached =
                confined && selection ? ClampToPicture(*selection, origin.Width, origin.Height) : whole;
            if (reached != origin.Region || (operation->NeedsSelection && !confined)) {
                const QString bounds = BoundsText(origin.Region, ",");
                // Before the first operation token, the option goes ahead of the file names; after
                // it, it goes inline as a token.
                if (tokens.isEmpty())
                    options << "--select" << bounds;
                else
                    tokens << "select=" + bounds;
                selection = origin.Region;
                confined = true;
            }
        }
        if (operation->UsesBackground && origin.Background != background) {
            if (tokens.isEmpty())
                options << "--background" << HexColour(origin.Background);
            else
                tokens << "background=" + HexColour(origin.Background);
            background = origin.Background;
        }
        // The next step that needs a region must select again.
        if (operation->EndsSelection)
            confined = false;

        QStringList fields, arguments{"picture"};
        for (std::size_t i = 0; i < parameters->size(); ++i) {
            fields << (*parameters)[i];
            arguments << QString("%1=%2").arg(operation->Parameters[i].Name,
                                              PythonLiteral(operation->Parameters[i], (*parameters)[i]));
        }
        // All of a step's parameters form one token, for example name=3,1,1,… for a template.
        tokens << (fields.isEmpty() ? QString(operation->BatchName)
                                    : QString("%1=%2").arg(operation->BatchName, fields.join(',')));
        if (selected)
            arguments << "select=(" + BoundsText(origin.Region, ", ") + ")";
        if (operation->UsesBackground && origin.Background != clWhite)
            arguments << "background=" + PythonColour(origin.Background);
        pythonLines << QString("picture = quorrel.%1(%2)")
                           .arg(PythonFunctionName(*operation), arguments.join(", "));
    }
    if (document.ShownHasStrokes())
        problems << "最后一步之后在图像上画的笔画";
    pythonLines << "quorrel.write(" + PythonQuoted(output) + ", picture)";

    QStringList command{"quorrelshop-batch"};
    for (const QString& option : options)
        command << ShellQuoted(option);
    // The order is options, then input, then output, then the step tokens.
    command << ShellQuoted(input) << ShellQuoted(output);
    for (const QString& token : tokens)
        command << ShellQuoted(token);

    HistoryScript script;
    // The list's lines count from 1, so the current state is line last + 1.
    script.CommandLine = Heading("#", last + 1, problems + batchProblems, "这条命令") + command.join(' ') + "\n";
    script.Python = Heading("#", last + 1, problems + pythonProblems, "这段代码") + pythonLines.join('\n') + "\n";
    script.Reproduces = problems.isEmpty() && batchProblems.isEmpty() && pythonProblems.isEmpty();
    return script;
}
