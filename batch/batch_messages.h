#pragma once
// The command line's usage errors, in Chinese like every message of the
// program; option and operation names stay as typed.
#include <QString>

namespace Messages {

QString BatchSelectionInvalid(const QString& option, const QString& text);
QString BatchColourInvalid(const QString& option, const QString& text);
QString BatchNumberInvalid(const QString& option, const QString& text, int lowest, int highest);
QString BatchUnknownOperation(const QString& name);
QString BatchNeedsParameters(const QString& name, const QString& parameters);
QString BatchTakesNoParameters(const QString& name);
QString BatchNeedsValue(const QString& option);
QString BatchUnknownOption(const QString& option);
QString BatchFilesMissing();
QString BatchInputMissing();
QString BatchNeedsSelection(const QString& name);

}  // namespace Messages
