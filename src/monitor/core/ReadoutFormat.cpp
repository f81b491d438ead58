// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/ReadoutFormat.h"

#include "support/NumberText.h"

#include <cmath>

namespace tamrix {

namespace {

// Turns readings into box texts: a picture sets the decimals, and this function puts the mark in
// place of what is not finite or too wide. Times pass through shownSeconds first, so every text of
// a duration shares its limits.
QString fitted(double v, QStringView picture, int width = NumberWidth) {
    if (!std::isfinite(v)) return OverflowMark;
    const QString text = formatPicture(v, picture);
    return text.size() <= width ? text : OverflowMark;
}

} // namespace

// NaN fails each comparison and gets the empty picture, so as a thickness it shows nothing rather
// than the mark.
QStringView thicknessPicture(double v) {
    if (v < 10) return u"#0.000";
    if (v < 100) return u"#0.00";
    if (v < 1000) return u"#0.0";
    return {};
}

QString FormatThickness(double v) {
    const QStringView picture = thicknessPicture(v);
    return picture.isEmpty() ? QString() : fitted(v, picture);
}

double shownSeconds(double s) {
    return s > 0 && s < 362400 ? std::floor(s) : 0;
}

QString FormatElapsed(double seconds) {
    const double s = shownSeconds(seconds);
    if (s == 0) return QStringLiteral("0:00:00");
    // 3725.9 is first cut to 3725, then gives 1 hour, 2 minutes and 5 seconds: "1:02:05".
    const double h = std::floor(s / 3600);
    const double m = std::floor((s - 3600 * h) / 60);
    const double c = std::floor(s - 3600 * h - 60 * m);
    return QStringLiteral("%1:%2:%3")
        .arg(qint64(h))
        .arg(qint64(m), 2, 10, QLatin1Char('0'))
        .arg(qint64(c), 2, 10, QLatin1Char('0'));
}

QString TimeRemainingText(double finalThick, double thick, double rate) {
    // Compared in single precision: a thickness that matches the final one to float precision
    // counts as reached rather than showing a remaining time of noise.
    const float f = float(finalThick);
    const float t = float(thick);
    // The factor 1000 turns kA into A to suit the rate: 0.5 kA left at 10 A/s is 50 s, plus 1,
    // shown as "0:00:51".
    if (rate != 0 && t < f) return FormatElapsed((finalThick - thick) * 1000 / rate + 1);
    // Equal values, or a rate of 0 below the final thickness, fall through to the empty text.
    if (t > f) return FormatElapsed(0);
    return {};
}

QString FormatRate(double v) {
    return fitted(v, u"#0.00");
}

QString FormatSensorThickness(double v) {
    return fitted(v, u"0.000");
}

QString FormatFrequency(double v) {
    return fitted(v, u"0.0", FrequencyWidth);
}

} // namespace tamrix
