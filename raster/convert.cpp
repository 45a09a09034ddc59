/*
 * Converts dialog field text to numbers and a number back to text. Each parser first checks the
 * trimmed text against a regular expression, so Qt and the C library only ever see well-formed
 * digits. It then rejects a value the target type cannot hold, and every rejection throws
 * ConvertError quoting the untrimmed text.
 */
#include "raster/convert.h"

#include "raster/exceptions.h"
#include "raster/messages.h"

#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

int StrToInt(const QString& text)
{
    static const QRegularExpression integer("^[+-]?[0-9]+$");
    const QString trimmed = text.trimmed();
    bool ok = integer.match(trimmed).hasMatch();
    const qlonglong value = ok ? trimmed.toLongLong(&ok) : 0;
    // toLongLong clears ok past 64 bits, while "2147483648" parses but exceeds the int maximum;
    // both throw.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ConvertError(Messages::NotAWholeNumber(text));
    return static_cast<int>(value);
}

float StrToSingle(const QString& text)
{
    static const QRegularExpression decimal("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$");
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        throw ConvertError(Messages::NotANumber(text));
    const QByteArray ascii = trimmed.toLatin1();
    errno = 0;
    const float value = std::strtof(ascii.constData(), nullptr);   // nearest float, "C" locale point
    // strtof gives infinity on overflow, so "1e39" throws, while an underflow to a tiny value or
    // zero is accepted.
    if (std::isinf(value))
        throw ConvertError(Messages::NumberOutOfRange(text));
    return value;
}

QString FloatToStr(long double value)
{
    char text[64];
    // For example 0.1f widened gives "0.100000001490116".
    std::snprintf(text, sizeof text, "%.15Lg", value);
    return QString::fromLatin1(text);
}
