// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// A number of seconds as hour, minute and second spinners show it.
struct HourMinSec {
    qint32 h = 0, m = 0, s = 0;
};

// Whole hours, then whole minutes of the rest, then seconds (integer division).
HourMinSec splitSeconds(qint32 total);
// 3600 h + 60 m + s, kept within the 32-bit range.
qint32 joinSeconds(qint32 h, qint32 m, qint32 s);

// What the data log window offers as the new log file: the current name, or with ".xls"
// appended when it is not empty and contains no ".".
QString offeredLogName(const QString& file);

} // namespace tamrix
