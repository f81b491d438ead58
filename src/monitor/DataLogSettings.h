// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// What the data log records and where: kept in the settings file's [DataLog] section.
struct DataLogSettings {
    QString File = QStringLiteral("tamrix.txt");
    qint16 Type = 0; // 0 no log, 1 new file each run, 2 append each run
    qint32 Start = 0, End = 300; // log window, seconds of run time
    qint16 Interval = 1;         // seconds between data lines
    float LastLogTime = 0;       // seconds since midnight when the last line was due

    bool loggingOn() const { return Type == 1 || Type == 2; }
};

} // namespace tamrix
