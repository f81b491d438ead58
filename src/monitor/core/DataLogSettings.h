// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// What the data log records and where; kept in the settings file's [DataLog] section except
// LastLogTime, which each run sets afresh.
struct DataLogSettings {
    QString File = QStringLiteral("tamrix.txt");
    qint16 Type = 0; // 0 no log, 1 new file each run, 2 append each run
    qint32 Start = 0;
    qint32 End = 300;
    qint16 Interval = 1;
    float LastLogTime = 0;

    bool loggingOn() const { return Type == 1 || Type == 2; }
};

} // namespace tamrix
