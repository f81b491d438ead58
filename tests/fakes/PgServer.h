// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamrix::fakes {

// A PostgreSQL 15 server of a test's own: initdb into a scratch folder, on 127.0.0.1 at a free
// port, run as the `postgres` user (neither initdb nor postgres runs as root), stopped by its
// PID with every wait bounded. TCP logins need a password (scram-sha-256); the superuser's is
// AdminPassword.
class PgServer {
public:
    static constexpr const char* Bin = "/usr/lib/postgresql/15/bin/";
    static constexpr const char* AdminPassword = "admin-secret";

    PgServer() {
        const passwd* pg = ::getpwnam("postgres");
        if (!pg || !m_root.isValid()) return;
        m_uid = pg->pw_uid;
        m_gid = pg->pw_gid;
        // The postgres user must enter the folder and own what it writes there.
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
        if (::chown(QFile::encodeName(m_root.path()).constData(), m_uid, m_gid) != 0) return;
        const QString pw = file(QStringLiteral("adminpw"), AdminPassword);
        m_initialised =
            run({QStringLiteral("initdb"), QStringLiteral("-D"), dataDir(), QStringLiteral("-U"),
                 QStringLiteral("postgres"), QStringLiteral("--auth-local=trust"),
                 QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--pwfile=") + pw,
                 QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")},
                60000);
    }
    ~PgServer() { stop(); }
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // A file in the server's folder that the postgres user may read (mode 0600, its own).
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = m_root.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        f.close();
        ::chmod(QFile::encodeName(path).constData(), 0600);
        if (::chown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0) return {};
        return path;
    }
    QString dataDir() const { return m_root.filePath(QStringLiteral("data")); }

    // Starts the server with `extraConfig` lines (ssl = on ...); on the port it had before, or
    // a free one. False when it did not come up within 30 s.
    bool start(const QStringList& extraConfig = {}) {
        if (!m_initialised) return false;
        if (!extraConfig.isEmpty()) m_config = extraConfig;
        if (!m_port) m_port = freePort();
        QStringList args{
            QStringLiteral("-u"), QStringLiteral("postgres"),
            QStringLiteral("--"), QLatin1String(Bin) + QStringLiteral("postgres"),
            QStringLiteral("-D"), dataDir(),
            QStringLiteral("-p"), QString::number(m_port),
            QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"),
            QStringLiteral("-c"), QStringLiteral("unix_socket_directories=") + m_root.path(),
            QStringLiteral("-c"), QStringLiteral("fsync=off")};
        for (const QString& line : m_config) args << QStringLiteral("-c") << line;
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(m_root.filePath(QStringLiteral("server.log")),
                                       QIODevice::Append);
        m_process.setWorkingDirectory(m_root.path());
        m_process.start(QStringLiteral("/usr/sbin/runuser"), args);
        if (!m_process.waitForStarted(10000)) return false;
        // Ready once postmaster.pid says so (its eighth line).
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QFile f(dataDir() + QStringLiteral("/postmaster.pid"));
            if (f.open(QIODevice::ReadOnly)) {
                const QList<QByteArray> lines = f.readAll().split('\n');
                // A file left by the server before is not this one's.
                if (lines.size() > 7 && lines[7].trimmed() == "ready" &&
                    lines[0].trimmed().toLongLong() != m_lastPid) {
                    m_pid = lines[0].trimmed().toLongLong();
                    return m_pid > 0;
                }
            }
            QThread::msleep(20);
        }
        return false;
    }

    // SIGINT (the fast shutdown: sessions are ended), or SIGQUIT, the immediate shutdown that
    // leaves the files as a crash does (recovered at the next start), then a bounded wait for
    // the server and the runuser around it.
    void stop(bool crash = false) {
        if (m_pid > 0) {
            m_lastPid = m_pid;
            ::kill(pid_t(m_pid), crash ? SIGQUIT : SIGINT);
            const QDeadlineTimer deadline(30000);
            while (!deadline.hasExpired() && ::kill(pid_t(m_pid), 0) == 0) QThread::msleep(20);
            if (::kill(pid_t(m_pid), 0) == 0) ::kill(pid_t(m_pid), SIGKILL);
            m_pid = 0;
        }
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    quint16 port() const { return m_port; }
    // What the server logged, for a failure's message.
    QByteArray log() const {
        QFile f(m_root.filePath(QStringLiteral("server.log")));
        return m_log + (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    bool initialised() const { return m_initialised; }

    // psql as the superuser over the server's Unix socket, on `database`; its output, or
    // nothing with `ok` false when it failed.
    QByteArray psql(const QStringList& args, const QString& database = QStringLiteral("postgres"),
                    bool* ok = nullptr) const {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The postgres user may not enter the test's own folder (a root whose home is 0700).
        p.setWorkingDirectory(m_root.path());
        p.start(QStringLiteral("/usr/sbin/runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                            QLatin1String(Bin) + QStringLiteral("psql"), QStringLiteral("-h"),
                            m_root.path(), QStringLiteral("-p"), QString::number(m_port),
                            QStringLiteral("-d"), database, QStringLiteral("-X"),
                            QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")} +
                    args);
        const bool finished = p.waitForFinished(60000);
        if (!finished) {
            p.kill();
            p.waitForFinished(2000);
        }
        if (ok) *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return p.readAll();
    }
    QByteArray sql(const QString& statement, const QString& database = QStringLiteral("tamrix"),
                   bool* ok = nullptr) const {
        return psql({QStringLiteral("-c"), statement}, database, ok).trimmed();
    }

private:
    bool run(const QStringList& command, int ms) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The postgres user may not enter the test's own folder (a root whose home is 0700).
        p.setWorkingDirectory(m_root.path());
        p.start(QStringLiteral("/usr/sbin/runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                            QLatin1String(Bin) + command[0]} +
                    command.mid(1));
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished(2000);
            return false;
        }
        m_log += p.readAll();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        return probe.serverPort();
    }

    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/tamrix-pg-XXXXXX")};
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_initialised = false;
    quint16 m_port = 0;
    qint64 m_pid = 0, m_lastPid = 0;
    QStringList m_config;
    QProcess m_process;
    QByteArray m_log;
};

} // namespace tamrix::fakes
