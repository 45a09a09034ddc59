/*
 * Turns Python arguments into an OperationCall for an operation found by name. Values become the
 * texts the dialog's fields would hold: one per number, or a template's width and then its cells.
 * The texts then go through the operation's own Check, which fills the call's arguments. The
 * keywords select and background are read apart from the parameters, and unset parameters take the
 * default texts.
 */
#include "python/operation_calls.h"

#include "document/history_script.h"
#include "ops/operation_table.h"
#include "python/python_messages.h"
#include "raster/exceptions.h"
#include "raster/messages.h"

#include <climits>
#include <optional>
#include <vector>

namespace py = pybind11;

namespace {

// The module's own refusals, each a sentence.
[[noreturn]] void RaiseTypeError(const QString& message) { throw py::type_error(WithFullStop(message).toStdString()); }
[[noreturn]] void RaiseValueError(const QString& message) { throw py::value_error(WithFullStop(message).toStdString()); }

QString Repr(py::handle value) { return QString::fromStdString(py::repr(value)); }
QString TypeName(py::handle value) { return QString::fromStdString(py::str(py::type::of(value).attr("__name__"))); }

// Python's bool supports __index__, so True and False are refused explicitly here and are never
// taken as 1 or 0.
bool IsInteger(py::handle value) { return !PyBool_Check(value.ptr()) && PyIndex_Check(value.ptr()); }

// An integer's value as a Python int.
py::object IndexOf(py::handle integer)
{
    // PyNumber_Index returns a new reference, which is stolen. Null means Python has already set
    // an exception, which is raised again.
    py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(integer.ptr()));
    if (!index)
        throw py::error_already_set();
    return index;
}

// A sequence of values, not a text.
bool IsSequence(py::handle value)
{
    // Texts and bytes are sequences to Python, so they are excluded; otherwise "abc" would pass as
    // three items.
    return PySequence_Check(value.ptr()) && !PyUnicode_Check(value.ptr()) && !PyBytes_Check(value.ptr());
}

// What a number's field would hold: an integer as Python writes it, any
// other real number as the shortest text that reads back as the same double.
QString NumberText(py::handle value, const QString& name, const char* parameter)
{
    if (IsInteger(value))
        return QString::fromStdString(py::str(IndexOf(value)));
    if (!PyBool_Check(value.ptr()) && py::hasattr(value, "__float__"))
        return QString::fromStdString(py::repr(py::float_(py::reinterpret_borrow<py::object>(value))));
    RaiseTypeError(Messages::PythonNotANumber(name, parameter, TypeName(value)));
}

// A template's fields: its width, then its cells row by row.
QStringList TemplateTexts(py::handle value, const QString& name, const char* parameter)
{
    if (!IsSequence(value))
        RaiseTypeError(Messages::PythonTemplateNotSquare(name, parameter));
    const py::sequence rows = py::reinterpret_borrow<py::sequence>(value);
    // The first text is the row count, so [[1, 2], [3, 4]] gives "2", "1", "2", "3", "4". An empty
    // sequence gives just "0".
    QStringList texts{QString::number(rows.size())};
    for (py::handle row : rows) {
        // Each row must hold as many cells as there are rows.
        if (!IsSequence(row) || py::len(row) != rows.size())
            RaiseValueError(Messages::PythonTemplateNotSquare(name, parameter));
        for (py::handle cell : py::reinterpret_borrow<py::sequence>(row))
            texts << NumberText(cell, name, parameter);
    }
    return texts;
}

QStringList FieldTexts(py::handle value, const OperationParameter& parameter, const QString& name)
{
    if (parameter.Form == ParameterForm::Template)
        return TemplateTexts(value, name, parameter.Name);
    return {NumberText(value, name, parameter.Name)};
}

// A sequence of count integers, each from least to most; anything else
// raises with the message.
std::vector<int> Integers(py::handle value, std::size_t count, long long least, long long most,
                          QString (*message)(const QString&))
{
    if (!IsSequence(value))
        RaiseTypeError(message(Repr(value)));
    const py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    std::vector<int> integers;
    // Every item is checked before the count, so a wrong type anywhere gives TypeError even when
    // the length is also wrong.
    for (py::handle item : items) {
        if (!IsInteger(item))
            RaiseTypeError(message(Repr(value)));
        int overflow = 0;
        // The overflow flag catches integers beyond long long, which the range test alone could
        // not see.
        const long long integer = PyLong_AsLongLongAndOverflow(IndexOf(item).ptr(), &overflow);
        if (overflow || integer < least || integer > most)
            RaiseValueError(message(Repr(value)));
        integers.push_back(static_cast<int>(integer));
    }
    if (integers.size() != count)
        RaiseValueError(message(Repr(value)));
    return integers;
}

TColor ColourOf(py::handle value)
{
    // (255, 0, 300) raises ValueError, and a sequence of two raises it too, after its items pass.
    const std::vector<int> rgb = Integers(value, 3, 0, 255, Messages::PythonBackgroundInvalid);
    return PackColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

std::optional<TSelection> SelectionOf(py::handle value)
{
    if (value.is_none())
        return std::nullopt;
    // Four integers in the full int range; their order is left, top, right, bottom.
    const std::vector<int> bounds = Integers(value, 4, INT_MIN, INT_MAX, Messages::PythonSelectionInvalid);
    return TSelection{bounds[0], bounds[1], bounds[2], bounds[3]};
}

std::string PythonName(const ImageOperation& operation) { return PythonFunctionName(operation).toStdString(); }

const ImageOperation& OperationNamed(const std::string& name)
{
    // Underscores become hyphens, so "a_b" and "a-b" both match "a-b". Operations without a
    // BatchName can never be found.
    const QString wanted = QString::fromStdString(name).replace('_', '-');
    for (const ImageOperation& operation : ImageOperations())
        if (operation.BatchName && wanted == operation.BatchName)
            return operation;
    RaiseValueError(Messages::PythonUnknownOperation(QString::fromStdString(name)));
}

OperationCall BindOperationCall(const ImageOperation& operation, const std::string& calledAs,
                                const py::args& positional, std::size_t first, const py::kwargs& named)
{
    const QString name = QString::fromStdString(calledAs);
    const std::vector<OperationParameter>& parameters = operation.Parameters;
    const std::size_t given = positional.size() - first;
    if (given > parameters.size())
        RaiseTypeError(Messages::PythonTooManyArguments(name, static_cast<int>(parameters.size()), static_cast<int>(given)));
    // An empty handle marks a parameter that no argument has set yet.
    std::vector<py::handle> values(parameters.size());
    for (std::size_t i = 0; i < given; ++i)
        values[i] = positional[first + i];

    OperationCall call;
    call.Operation = &operation;
    for (const auto& [key, value] : named) {
        const std::string keyword = py::str(key);
        // select and background are matched before the parameter names. For an operation that does
        // not use a background, "background" is looked up as a parameter and otherwise refused.
        if (keyword == "select") {
            call.Selection = SelectionOf(value);
            continue;
        }
        if (keyword == "background" && operation.UsesBackground) {
            call.Arguments.ClearColour = ColourOf(value);
            continue;
        }
        std::size_t i = 0;
        while (i < parameters.size() && keyword != parameters[i].Name)
            ++i;
        if (i == parameters.size())
            RaiseTypeError(Messages::PythonUnknownKeyword(name, QString::fromStdString(keyword)));
        // A value already set here came from a position or an earlier keyword, as in Python's own
        // "got multiple values".
        if (values[i])
            RaiseTypeError(Messages::PythonArgumentTwice(name, QString::fromStdString(keyword)));
        values[i] = value;
    }

    if (operation.Check) {
        QStringList fields;
        for (std::size_t i = 0; i < parameters.size(); ++i)
            fields << (values[i] ? FieldTexts(values[i], parameters[i], name) : QString(parameters[i].Default).split(','));
        // The dialog's refusal exactly as the dialog shows it; a text that
        // is no number as the error display shows it.
        QString refusal;
        try {
            // Check both judges the texts and fills call.Arguments; an empty result means it
            // accepted them.
            refusal = operation.Check(fields, call.Arguments);
        } catch (const ConvertError& error) {
            RaiseValueError(error.Message());
        }
        if (!refusal.isEmpty())
            throw py::value_error(refusal.toStdString());
    }
    // Values are checked before the selection, so a bad value is reported first.
    if (operation.NeedsSelection && !call.Selection)
        RaiseValueError(Messages::PythonNeedsSelection(name));
    return call;
}

std::string ParameterSignature(const ImageOperation& operation)
{
    std::string signature;
    for (const OperationParameter& parameter : operation.Parameters)
        signature += std::string(parameter.Name) + "="
                     + PythonLiteral(parameter, QString(parameter.Default).split(',')).toStdString() + ", ";
    // Every parameter has a default, and the bare * makes select and background keyword-only.
    signature += "*, select=None";
    if (operation.UsesBackground)
        signature += ", background=(255, 255, 255)";
    return signature;
}
