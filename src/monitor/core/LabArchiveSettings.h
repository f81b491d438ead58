// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// [LabArchive] of Monitor.ini: the lab's PostgreSQL database that every run of the local
// archive is copied into. The password is never among them, only the file that holds it.
// The user writes them; a save leaves them as they are.
struct LabArchiveSettings {
    qint16 Enable = 0;
    QString Host = QStringLiteral("127.0.0.1");
    qint32 Port = 5432;
    QString Database = QStringLiteral("tamrix");
    QString User = QStringLiteral("tamrix_writer");
    QString PasswordFile; // read only when it is the owner's alone; empty: no password
    qint16 TLS = 0;       // 1: TLS, the server's certificate checked against the system's CAs

    bool enabled() const { return Enable == 1; }
    bool operator==(const LabArchiveSettings&) const = default;
};

} // namespace tamrix
