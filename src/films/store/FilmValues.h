// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace tamrix {

// How the editor shows and reads the values of the film database.

// A stored value as a box shows it: numbers in their shortest decimal text, empty for none.
QString valueText(const QVariant& v);
// A stored value as a number; nullopt when it is empty or not a number.
std::optional<double> numericValue(const QVariant& v);
// A stored value that is empty (no value, or an empty text).
bool isEmptyValue(const QVariant& v);
// What a typed text stores: an empty text no value, a number its value ("." or, in a text
// without ".", "," as decimal point); nullopt when it is neither.
std::optional<QVariant> typedValue(const QString& text);

} // namespace tamrix
