// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Checksum.h"

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tamrix::fakes {

// A tiny instrument inside the test process, for the real transports: splits the incoming
// byte stream into command frames and answers each through `answer` (nullopt: no reply).
struct ResponderCore {
    // Returns the reply frame bytes for a command, or nullopt for silence.
    std::function<std::optional<QByteArray>(const QByteArray& command)> answer =
        [](const QByteArray& c) {
            return std::optional<QByteArray>(buildReplyFrame('A', "echo " + c));
        };
    int replyDelayMs = 0;
    QByteArray lateCommand; // answered after lateMs instead
    int lateMs = 0;
    QByteArray buffer;
    QByteArrayList commands;

    void feed(const QByteArray& bytes, const std::function<void(QByteArray)>& send) {
        buffer += bytes;
        for (;;) {
            const qsizetype sync = buffer.indexOf('!');
            if (sync < 0) {
                buffer.clear();
                return;
            }
            buffer.remove(0, sync);
            if (buffer.size() < 2) return;
            const int n = quint8(buffer[1]) - 34;
            if (buffer.size() < n + 4) return;
            const QByteArray frame = buffer.left(n + 4);
            buffer.remove(0, n + 4);
            if (Comm_CRCText(frame.mid(1, n + 1)) != frame.right(2)) continue;
            const QByteArray cmd = frame.mid(2, n);
            commands << cmd;
            if (auto reply = answer(cmd)) {
                const int delay =
                    !lateCommand.isEmpty() && cmd == lateCommand ? lateMs : replyDelayMs;
                if (delay <= 0)
                    send(*reply);
                else
                    QTimer::singleShot(delay, [send, r = *reply] { send(r); });
            }
        }
    }
};

class TcpResponder : public ResponderCore {
public:
    TcpResponder() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_client.reset(s);
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    // A late reply may find its connection replaced by a newer one.
                    feed(s->readAll(), [p = QPointer<QTcpSocket>(s)](const QByteArray& b) {
                        if (!p) return;
                        p->write(b);
                        p->flush();
                    });
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Bytes nobody asked for, to the connected client.
    void sendRaw(const QByteArray& b) {
        if (!m_client) return;
        m_client->write(b);
        m_client->flush();
    }
    void dropClient() {
        if (m_client) m_client->abort();
    }

private:
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_client;
};

// A pseudo-terminal pair: the link opens slavePath(), the responder serves the master side.
class PtyResponder : public ResponderCore {
public:
    // Without serveNow the pair is made but not served until serve() (needs an event loop).
    explicit PtyResponder(bool serveNow = true) {
        int slave = -1;
        char name[256] = {};
        if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0) return;
        termios t;
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        m_slavePath = QString::fromLocal8Bit(name);
        m_slaveKeep = slave; // kept open so the master never sees a hang-up between opens
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        if (serveNow) serve();
    }
    void serve() {
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) feed(QByteArray(buf, int(n)), [this](const QByteArray& b) { writeRaw(b); });
        });
    }
    ~PtyResponder() {
        m_notifier.reset();
        if (m_master >= 0) ::close(m_master);
        if (m_slaveKeep >= 0) ::close(m_slaveKeep);
    }
    QString slavePath() const { return m_slavePath; }
    void writeRaw(const QByteArray& b) {
        if (m_master >= 0) [[maybe_unused]]
            auto r = ::write(m_master, b.constData(), size_t(b.size()));
    }
    // Closes both sides: whoever has the slave open sees the line hang up.
    void hangUp() {
        m_notifier.reset();
        if (m_master >= 0) ::close(m_master);
        if (m_slaveKeep >= 0) ::close(m_slaveKeep);
        m_master = m_slaveKeep = -1;
    }

private:
    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tamrix::fakes
