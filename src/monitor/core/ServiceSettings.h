// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/ArchiveSettings.h"
#include "monitor/core/LabArchiveSettings.h"
#include "monitor/core/ReportSettings.h"

#include <QString>

namespace tamrix {

// Settings of Monitor.ini that the program's services take. They are read only: a save leaves
// them as the user wrote them.
struct ServiceSettings {
    QString errorLog;     // [ErrorLog] File: where error reports are appended
    QString usbSimSocket; // [CommSettings] USBSimSocket: simulated USB devices, when set
    // [CommSettings] SetupProgram: the instrument maker's Ethernet setup program, which the
    // communications window starts; a name without a folder is looked up on the search path.
    QString setupProgram = QStringLiteral("dgdiscvr.exe");
    ArchiveSettings archive{}; // [Archive]
    ReportSettings report{};   // [Report]
    LabArchiveSettings lab{};  // [LabArchive]
};

} // namespace tamrix
