#pragma once
// Text to number conversions of dialog fields; text that is not a number
// raises ConvertError.
#include <QString>

// An optionally signed decimal integer that fits 32 bits; spaces around it
// are ignored.
int StrToInt(const QString& text);
// A decimal number with "." as the point, converted to the nearest 32-bit
// float.
float StrToSingle(const QString& text);
// Shortest decimal form with at most 15 significant digits, no trailing zeros.
QString FloatToStr(long double value);
