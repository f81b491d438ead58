// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellResult.h"

namespace tamrix::faults {

namespace {

// Pads on the right and never cuts: a text longer than its width stays whole and pushes the rest
// of its line to the right.
QString column(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '));
}

} // namespace

// The widths must stay equal to those in row(), column by column, or the titles drift off their
// values. The last column is not padded because nothing follows it.
QString CellResult::header() {
    return column(QStringLiteral("fault"), 22) + column(QStringLiteral("scenario"), 10) +
           column(QStringLiteral("link"), 5) + column(QStringLiteral("recovered"), 10) +
           column(QStringLiteral("s to good"), 10) + column(QStringLiteral("after"), 10) +
           column(QStringLiteral("errors/hang-up"), 15) +
           column(QStringLiteral("log lost/torn"), 14) + column(QStringLiteral("cpu %"), 7) +
           column(QStringLiteral("unsent"), 7) + QStringLiteral("goals");
}

// Negative steps or seconds mean that nothing was measured and print as "-". With steps at 1 a
// transfer reads "1 try"; with steps at 3 a reading reads "3 ticks".
QString CellResult::row() const {
    const QString after =
        steps < 0
            ? QStringLiteral("-")
            : QStringLiteral("%1 %2").arg(steps).arg(transfer ? (steps == 1 ? "try" : "tries")
                                                              : (steps == 1 ? "tick" : "ticks"));
    // logTorn is read on the strength of logLost alone, so whoever sets one must set both.
    const QString log =
        logLost ? QStringLiteral("%1/%2").arg(*logLost).arg(*logTorn) : QStringLiteral("-");
    return column(fault, 22) + column(scenario, 10) + column(transport, 5) +
           column(recovered ? QStringLiteral("yes") : QStringLiteral("NO"), 10) +
           column(seconds < 0 ? QStringLiteral("-") : QString::number(seconds, 'f', 2), 10) +
           column(after + (wentOffLine ? QStringLiteral("*") : QString()), 10) +
           column(QStringLiteral("%1/%2").arg(boxes).arg(hangUps), 15) + column(log, 14) +
           column(QString::number(cpuPercent, 'f', 1), 7) + column(QString::number(unsent), 7) +
           (missed.isEmpty() ? QStringLiteral("met")
                             : QStringLiteral("MISSED: ") + missed.join(", "));
}

} // namespace tamrix::faults
