// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalog/core/LogTimes.h"

#include <algorithm>
#include <limits>

namespace tamrix {

// Converts between a count of seconds and its hour, minute and second parts, and completes a log
// file name; 3725 splits into 1, 2 and 5 and joins to 3725 again.
HourMinSec splitSeconds(qint32 total) {
    HourMinSec t;
    t.h = total / 3600;
    t.m = (total - 3600 * t.h) / 60;
    t.s = total % 60;
    return t;
}

qint32 joinSeconds(qint32 h, qint32 m, qint32 s) {
    // Summed in 64 bits, so large hours cannot overflow before the clamp.
    const qint64 total = 3600 * qint64(h) + 60 * qint64(m) + s;
    return qint32(std::clamp<qint64>(total, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

QString offeredLogName(const QString& file) {
    if (file.isEmpty() || file.contains(QLatin1Char('.'))) return file;
    return file + QStringLiteral(".xls");
}

} // namespace tamrix
