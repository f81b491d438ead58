// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tamrix {

// The number at the start of a text: leading blanks skipped, "." as decimal point, an optional
// exponent; 0 when the text does not begin with a number.
double leadingNumber(QByteArrayView text);
inline double leadingNumber(const QByteArray& text) {
    return leadingNumber(QByteArrayView(text));
}
inline double leadingNumber(const QString& text) {
    return leadingNumber(text.toLatin1());
}

// A whole text read as a number ("." as decimal point, blanks around allowed); nullopt when it
// is not one.
std::optional<double> strictNumber(QByteArrayView text);

// Shortest decimal text that reads back as the same double: no trailing zeros, no point for a
// whole number.
QString shortestText(double v);

// A number picture such as "#0.00", "0.000", "#.0", "00": "0" a digit always shown, "#" a digit
// shown only when significant. Rounds half away from zero in decimal.
QString formatPicture(double v, QStringView picture);

// Fixed point with `decimals` places, half away from zero (decimal rounding of the shortest text).
QString fixedText(double v, int decimals);

// Rounding to a 16-bit integer, halves to the even neighbour, clamped to the range.
qint16 toInt16(double v);

// Round to `decimals` places, halves to even (the history's 0.001 s rounding).
double roundHalfEven(double v, int decimals);

} // namespace tamrix
