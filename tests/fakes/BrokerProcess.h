// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <unistd.h>

namespace tamrix::fakes {

// A mosquitto broker for a test: on 127.0.0.1 at a free port, with a configuration the test
// writes into its own folder, stopped by its PID (always by the destructor).
class BrokerProcess {
public:
    static constexpr const char* Program = "/usr/sbin/mosquitto";

    explicit BrokerProcess(QString folder) : m_folder(std::move(folder)) {}
    ~BrokerProcess() { stop(); }

    // Starts it with `extraConfig` added to the listener (anonymous clients are let in unless
    // it says otherwise; nothing persists unless it says so); at `port`, or a free one when 0.
    // False when it did not come up within the bound.
    bool start(const QByteArray& extraConfig = {}, quint16 port = 0) {
        m_extra = extraConfig;
        for (int tries = 0; tries < 5; ++tries) {
            m_port = port ? port : (m_port ? m_port : freePort());
            if (launch()) return true;
            if (port || m_kept) return false;
            m_port = 0; // taken meanwhile: another one
        }
        return false;
    }
    // Again, on the same port and with the same configuration.
    // With "persistence true" it takes up the sessions (and what they missed) it saved when
    // stop() ended it.
    bool restart() {
        m_kept = true;
        return start(m_extra, m_port);
    }

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString configFile() const { return m_folder + QStringLiteral("/mosquitto.conf"); }
    // Configuration lines that keep sessions across a stop() and restart().
    QByteArray persistence() const {
        return "persistence true\npersistence_location " + m_folder.toLocal8Bit() + "/\n";
    }
    // What it logged (connections, errors).
    QByteArray log() {
        m_log += m_process.readAllStandardError();
        return m_log;
    }

    // SIGTERM, a bounded wait, then SIGKILL.
    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        ::kill(pid_t(pid()), SIGCONT); // a paused broker cannot end
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
        log();
    }
    // Gone without a word, as when its machine fails.
    void kill() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    // A broker that takes no more: the connection stays, nothing is read or answered.
    void pause() { ::kill(pid_t(pid()), SIGSTOP); }
    void resume() { ::kill(pid_t(pid()), SIGCONT); }

private:
    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    bool launch() {
        QByteArray config = "listener " + QByteArray::number(m_port) + " 127.0.0.1\n";
        if (!m_extra.contains("allow_anonymous")) config += "allow_anonymous true\n";
        // Run as root, mosquitto would become the user "mosquitto", who may not write here.
        if (::geteuid() == 0) config += "user root\n";
        config += m_extra;
        QFile f(configFile());
        if (!f.open(QIODevice::WriteOnly) || f.write(config) != config.size()) return false;
        f.close();
        m_process.setProgram(QString::fromLatin1(Program));
        m_process.setArguments({QStringLiteral("-c"), configFile()});
        m_process.start();
        if (!m_process.waitForStarted(5000)) return false;
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(200)) return true;
            m_process.waitForFinished(50);
        }
        log();
        stop();
        return false;
    }

    QString m_folder;
    QByteArray m_extra;
    quint16 m_port = 0;
    bool m_kept = false;
    QProcess m_process;
    QByteArray m_log;
};

} // namespace tamrix::fakes
