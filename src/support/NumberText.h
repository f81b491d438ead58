// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tamrix {

// The number at the start of a text: leading blanks skipped, "." as decimal point, an optional
// exponent; 0 when the text does not begin with a number. nullopt when it begins with a number
// too large for a double ("1e309"): such a value is no reading, and must not pass for 0 or
// infinity. One too small to tell from 0 reads as 0.
std::optional<double> leadingNumber(QByteArrayView text);
inline std::optional<double> leadingNumber(const QByteArray& text) {
    return leadingNumber(QByteArrayView(text));
}
inline std::optional<double> leadingNumber(const QString& text) {
    return leadingNumber(text.toLatin1());
}

// A whole text read as a number ("." as decimal point, blanks around allowed); nullopt when it
// is not one, or when it is too large for a double.
std::optional<double> strictNumber(QByteArrayView text);

// Whether the whole text (blanks around allowed) is written as a number, whatever its size:
// tells "too large" from "not a number" when strictNumber refuses a text.
bool isNumberText(QByteArrayView text);

// Shortest decimal text that reads back as the same double: no trailing zeros, no point for a
// whole number, never an exponent (1e-7 is 0.0000001), "." as decimal point.
QString shortestText(double v);

// The shortest text that reads back as the same double, with an exponent where that is shorter
// ("1e+300"): for files people and this program read, never for the instrument.
QString compactText(double v);

// A number picture such as "#0.00", "0.000", "#.0", "00": "0" a digit always shown, "#" a digit
// shown only when significant. Rounds half away from zero in decimal.
QString formatPicture(double v, QStringView picture);

// Fixed point with `decimals` places, half away from zero (decimal rounding of the shortest text).
QString fixedText(double v, int decimals);

// Rounding to a 16-bit integer, halves to the even neighbour, clamped to the range.
qint16 toInt16(double v);

// Round to `decimals` places, halves to even (the history's 0.001 s rounding). A value too large
// to scale is already whole and comes back as it is.
double roundHalfEven(double v, int decimals);

} // namespace tamrix
