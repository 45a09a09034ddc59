#pragma once
// The Python module's refusals of arguments, in Chinese like every message
// of the program; names of operations, parameters and Python types stay as
// written.
#include <QString>

namespace Messages {

QString PythonNotAnArray(const QString& typeName);
QString PythonArrayElementType(const QString& dtype);
QString PythonArrayShape(const QString& shape);
QString PythonUnknownOperation(const QString& name);
QString PythonNeedsArray(const QString& name);
QString PythonTooManyArguments(const QString& name, int most, int given);
QString PythonUnknownKeyword(const QString& name, const QString& keyword);
QString PythonArgumentTwice(const QString& name, const QString& keyword);
QString PythonNotANumber(const QString& name, const QString& parameter, const QString& typeName);
QString PythonTemplateNotSquare(const QString& name, const QString& parameter);
QString PythonSelectionInvalid(const QString& text);
QString PythonBackgroundInvalid(const QString& text);
QString PythonNeedsSelection(const QString& name);
QString PythonNumberOutOfRange(const QString& parameter, int lowest, int highest, const QString& text);

}  // namespace Messages
