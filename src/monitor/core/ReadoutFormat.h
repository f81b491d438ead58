// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace tamrix {

// Texts of the read-out boxes, kept apart from the window so the rules can be checked alone.

// A number box shows at most this many characters (a frequency box FrequencyWidth); a value
// whose text is longer, or that is no finite number, shows OverflowMark instead: a box cut to
// its last digits would show a plausible wrong value.
constexpr int NumberWidth = 7;
constexpr int FrequencyWidth = 9;
inline const QString OverflowMark = QStringLiteral("####");

// Thickness in kA with 3, 2 or 1 decimals by magnitude; empty from 1000 kA on. The range is
// chosen before rounding, so 9.9996 shows as 10.000.
QString FormatThickness(double v);
// The picture FormatThickness uses for v ("#0.000", "#0.00", "#0.0"), or an empty one from
// 1000 kA on: for texts without the box's width, such as the data log.
QStringView thicknessPicture(double v);

// Seconds as h:mm:ss; "0:00:00" for anything not above 0 or from 100 h 40 min on.
QString FormatElapsed(double seconds);
// The whole seconds FormatElapsed shows of seconds (0 for "0:00:00"): equal ones, equal texts.
double shownSeconds(double seconds);

// Box 11 while running: time until the final thickness F at rate R from thickness T, or the
// empty text when it cannot be told.
QString TimeRemainingText(double finalThick, double thick, double rate);

// Rate in A/s, "#0.00".
QString FormatRate(double v);
// A sensor's thickness in kA, "0.000".
QString FormatSensorThickness(double v);
// A crystal frequency in Hz, "0.0".
QString FormatFrequency(double v);

} // namespace tamrix
