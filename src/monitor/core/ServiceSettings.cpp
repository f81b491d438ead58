// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/ServiceSettings.h"

#include "support/CErrHandler.h"
#include "support/cFile.h"

#include <QDir>
#include <QFileInfo>

namespace tamrix {

// Reads service settings from the ini file at iniPath, putting a default in place of a blank error
// log entry. A relative socket path is resolved against the ini file's own folder, so the working
// directory does not matter.
ServiceSettings LoadServiceSettings(const QString& iniPath) {
    cFile f;
    f.setFileName(iniPath);
    ServiceSettings s;
    s.errorLog = f.ReadIniStr(QStringLiteral("ErrorLog"), QStringLiteral("File"), QString());
    if (s.errorLog.trimmed().isEmpty()) s.errorLog = CErrHandler::defaultDestination();
    const QString socket =
        f.ReadIniStr(QStringLiteral("CommSettings"), QStringLiteral("USBSimSocket"), QString());
    if (!socket.trimmed().isEmpty())
        s.usbSimSocket = QFileInfo(iniPath).absoluteDir().absoluteFilePath(socket.trimmed());
    return s;
}

} // namespace tamrix
