// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// Settings of Monitor.ini that the program's services take when they are built, before the
// window loads the rest. They are read only: a save leaves them as the user wrote them.
struct ServiceSettings {
    QString errorLog;     // [ErrorLog] File: where error reports are appended
    QString usbSimSocket; // [CommSettings] USBSimSocket: simulated USB devices, when set
};

// Reads them from the file at iniPath; a missing file, key or value gives the defaults (the
// error log in the per-user data folder, no simulated devices). A relative socket path is
// taken from the settings file's folder.
ServiceSettings LoadServiceSettings(const QString& iniPath);

} // namespace tamrix
