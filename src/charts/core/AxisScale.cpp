// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

constexpr double TickPixels = 4;  // least distance between two ticks
constexpr double GridPixels = 12; // least distance between two grid lines

bool usable(double step) {
    return std::isfinite(step) && step > 0;
}

// A readable step (1, 2 or 5 times a power of ten) for about `count` steps over `width`.
double niceStep(double width, double count) {
    const double raw = width / std::max(count, 1.0);
    if (!usable(raw)) return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / magnitude;
    const double nice = mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 5 ? 5 : 10;
    return nice * magnitude;
}

// `step`, or the least of a few round multiples of it (which suit seconds as well as plain
// numbers) whose distance on screen is at least `minPixels`.
double spread(double step, double width, double pixels, double minPixels) {
    static constexpr double multiples[] = {1,   2,   5,   10,   15,   20,   30,   60,   120,
                                           300, 600, 900, 1200, 1800, 3600, 7200, 18000};
    const double count = width / step;
    const double room = std::max(1.0, std::floor(pixels / minPixels));
    for (double k : multiples)
        if (count / k <= room) return step * k;
    return step * std::ceil(count / room);
}

} // namespace

AxisSteps chooseAxisSteps(const ChartAxisSettings& axis, const AxisRoom& room) {
    const double width = std::abs(axis.Max - axis.Min);
    const double pixels = std::max(room.Pixels, 1.0);
    AxisSteps out;
    if (!usable(width)) return out;
    const bool automatic = axis.AutoSpacing != 0;
    const double label = !automatic && usable(axis.LabelSpacing)
                             ? axis.LabelSpacing
                             : niceStep(width, pixels / (room.LabelPixels * 1.5));
    const double grid = !automatic && usable(axis.GridSpacing) ? axis.GridSpacing : label;
    out.Label = spread(label, width, pixels, room.LabelPixels);
    out.Grid = spread(grid, width, pixels, GridPixels);

    const double tick = automatic ? label / 5 : axis.TickSpacing;
    if (usable(tick)) {
        // Ticks between labels at the tick spacing, or at a multiple of it that divides the
        // label distance, when they would sit closer than a few pixels.
        const double perLabel = std::round(out.Label / tick);
        const double maxTicks = std::floor(out.Label / width * pixels / TickPixels);
        if (perLabel >= 2 && perLabel <= 10000) {
            int n = int(perLabel);
            for (int d = 1; d <= n; ++d) {
                if (n % d == 0 && n / d <= maxTicks) {
                    out.SubTicks = n / d - 1;
                    break;
                }
            }
        }
    }
    return out;
}

QString elapsedTimeText(double seconds, const QString& format) {
    if (!std::isfinite(seconds)) return {};
    const bool negative = seconds < 0;
    const qint64 total = qint64(std::llround(std::min(std::abs(seconds), 9.2e15)));
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    QString out;
    if (negative && total != 0) out += QLatin1Char('-');
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%') || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const QChar f = format[++i];
        if (f == QLatin1Char('H'))
            out += QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        else if (f == QLatin1Char('M'))
            out += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        else if (f == QLatin1Char('S'))
            out += QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        else if (f == QLatin1Char('%'))
            out += QLatin1Char('%');
        else
            out += QLatin1Char('%') + f;
    }
    return out;
}

} // namespace tamrix
