// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/LabArchiveSettings.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>

namespace tamrix {

// Why the lab's database could not be used. Away is the server or the network being down,
// which is only waited out; the others need someone to act, so they are told.
enum class LabFailure { None, Away, LoginRefused, Certificate, Other };

struct LabOpened {
    QSqlDatabase db; // open when `failure` is None
    LabFailure failure = LabFailure::None;
    QString reason; // the server's or libpq's words; never holds the password
};

// The system's bundle of CA certificates, which a TLS connection checks the server against.
QString systemCaBundle();
// The libpq options of `s` (TLS, timeouts), without the password.
QString labConnectOptions(const LabArchiveSettings& s);
// A QPSQL connection named `name` to the lab's database; the password is read from its file
// at every attempt, so a mended file is taken at the next one.
LabOpened openLab(const LabArchiveSettings& s, const QString& name);
// What the failure of an open or a statement was, from libpq's text.
LabFailure classifyLabError(const QString& text);
// "lab database "tamrix" at db.lab:5432"
QString labPlace(const LabArchiveSettings& s);

// Lets another thread break off whatever a connection waits for. A server process that hangs
// while its machine still answers (stopped, swapped out, stuck on a lock) keeps the TCP
// connection alive, so no timeout of libpq's ever fires; shutting the socket makes the call in
// flight fail at once. The batch it carried was not committed and goes again later.
class LabInterrupt {
public:
    // Watches the socket of `db`'s open connection until `release()`. False, and nothing is
    // watched, when interrupted already.
    bool watch(const QSqlDatabase& db);
    // Before the connection is closed, so that its socket number is never shut once reused.
    void release();
    // From any thread; for good.
    void interrupt();
    bool interrupted() const;

private:
    mutable QMutex m_mutex;
    int m_socket = -1;
    bool m_interrupted = false;
};

} // namespace tamrix
