// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/LabConnection.h"

#include "publish/core/PasswordFile.h"
#include "publish/core/PublishText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <dlfcn.h>
#include <sys/socket.h>

namespace tamrix {

QString systemCaBundle() {
    return QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
}

QString labConnectOptions(const LabArchiveSettings& s) {
    // A server whose machine or network vanishes mid-statement is noticed within seconds, not
    // the kernel's hours; one that hangs on a machine that still answers is LabInterrupt's.
    QString options = QStringLiteral("connect_timeout=5;keepalives=1;keepalives_idle=10;"
                                     "keepalives_interval=5;keepalives_count=3;"
                                     "tcp_user_timeout=20000");
    // libpq 15 knows no "system" root: the bundle that the system's CA store keeps.
    if (s.TLS == 1)
        options += QStringLiteral(";sslmode=verify-full;sslrootcert=") + systemCaBundle();
    return options;
}

QString labPlace(const LabArchiveSettings& s) {
    return QCoreApplication::translate("LabArchive", "lab database \"%1\" at %2:%3")
        .arg(s.Database, s.Host)
        .arg(s.Port);
}

LabFailure classifyLabError(const QString& text) {
    const QString t = text.toLower();
    const auto any = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (t.contains(QLatin1String(w))) return true;
        return false;
    };
    if (any({"certificate", "does not match host name", "server does not support ssl"}))
        return LabFailure::Certificate;
    if (any({"authentication", "pg_hba.conf", "no password", "role \""}))
        return LabFailure::LoginRefused;
    if (any({"could not connect", "connection refused", "timeout", "timed out", "server closed",
             "terminating connection", "no connection", "starting up", "shutting down",
             "could not send", "could not receive", "ssl syscall", "connection to server",
             "not open", "administrator command", "connection not open", "eof detected"}))
        return LabFailure::Away;
    return LabFailure::Other;
}

LabOpened openLab(const LabArchiveSettings& s, const QString& name) {
    LabOpened out;
    QString password;
    if (!s.PasswordFile.isEmpty()) {
        QString problem;
        const auto read = PasswordFile::read(s.PasswordFile, &problem);
        if (!read) {
            out.failure = LabFailure::LoginRefused;
            out.reason = translatedPublishText(problem);
            return out;
        }
        password = *read;
    }
    out.db = QSqlDatabase::contains(name)
                 ? QSqlDatabase::database(name, false)
                 : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!out.db.isValid()) {
        out.failure = LabFailure::Other;
        out.reason = QCoreApplication::translate("LabArchive",
                                                 "Qt's PostgreSQL driver (QPSQL) is not installed");
        return out;
    }
    out.db.close();
    out.db.setHostName(s.Host);
    out.db.setPort(s.Port);
    out.db.setDatabaseName(s.Database);
    out.db.setUserName(s.User);
    out.db.setConnectOptions(labConnectOptions(s));
    const bool opened = out.db.open(s.User, password);
    password.fill(QLatin1Char(' '));
    if (opened) return out;
    out.reason = out.db.lastError().text();
    out.failure = classifyLabError(out.reason);
    return out;
}

namespace {

struct pg_conn;
using SocketOf = int (*)(const pg_conn*);

// libpq's PQsocket, from the libpq that Qt's driver has loaded. Linking libpq into the program
// would load it, and what it needs (Kerberos, LDAP, TLS), at every start, lab or no lab.
SocketOf socketOf() {
    static const SocketOf fn = [] {
        void* lib = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        return lib ? reinterpret_cast<SocketOf>(::dlsym(lib, "PQsocket")) : nullptr;
    }();
    return fn;
}

} // namespace

bool LabInterrupt::watch(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    pg_conn* conn = nullptr;
    // QPSQL's handle; its type is named after the struct behind libpq's typedef.
    const char* type = handle.isValid() ? handle.typeName() : "";
    if (qstrcmp(type, "pg_conn*") == 0 || qstrcmp(type, "PGconn*") == 0)
        conn = *static_cast<pg_conn* const*>(handle.constData());
    const QMutexLocker lock(&m_mutex);
    if (m_interrupted) return false;
    const SocketOf fn = conn ? socketOf() : nullptr;
    m_socket = fn ? fn(conn) : -1;
    return true;
}

void LabInterrupt::release() {
    const QMutexLocker lock(&m_mutex);
    m_socket = -1;
}

void LabInterrupt::interrupt() {
    const QMutexLocker lock(&m_mutex);
    m_interrupted = true;
    // Only shut, never closed here: the connection's owner still closes it on its own thread.
    if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
}

bool LabInterrupt::interrupted() const {
    const QMutexLocker lock(&m_mutex);
    return m_interrupted;
}

} // namespace tamrix
