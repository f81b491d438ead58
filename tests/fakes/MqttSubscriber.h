// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <functional>

#include "platform/QtEventPump.h"

namespace tamrix::fakes {

// What a broker on 127.0.0.1 passes on, as mosquitto_sub receives it: a process of its own,
// stopped by the destructor. With a client id it keeps its session (QoS 1) while it or the
// broker is away, so the broker holds what came meanwhile.
class MqttSubscriber {
public:
    struct Message {
        bool retained = false;
        int qos = 0;
        QString topic;
        QByteArray payload;
        QJsonObject json() const { return QJsonDocument::fromJson(payload).object(); }
    };

    ~MqttSubscriber() { stop(); }

    // Subscribes to `topic` (and to the test's own sync topic) and waits until the broker
    // passes messages on.
    bool start(quint16 port, const QString& topic, const QString& clientId = {}) {
        m_port = port;
        QStringList args{QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("-p"), QString::number(port),
                         QStringLiteral("-q"), QStringLiteral("1"),
                         QStringLiteral("-F"), QStringLiteral("%r %q %t %p"),
                         QStringLiteral("-t"), topic,
                         QStringLiteral("-t"), SyncTopic};
        if (!clientId.isEmpty()) args << QStringLiteral("-c") << QStringLiteral("-i") << clientId;
        m_process.start(QStringLiteral("mosquitto_sub"), args);
        if (!m_process.waitForStarted(5000)) return false;
        return sync();
    }

    // True once a message sent now to the sync topic came back: whatever was published
    // before it has arrived too.
    bool sync(int timeoutMs = 10000) {
        const QByteArray mark = QByteArray::number(++m_syncs);
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            QProcess::execute(QStringLiteral("mosquitto_pub"),
                              {QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-q"),
                               QStringLiteral("1"), QStringLiteral("-t"), SyncTopic,
                               QStringLiteral("-m"), QString::fromLatin1(mark)});
            if (waitFor([&] { return m_syncSeen.contains(mark); }, 300)) return true;
        }
        return false;
    }

    // Messages of the subscribed topic so far, oldest first.
    const QList<Message>& messages() {
        readOutput();
        return m_messages;
    }
    QList<Message> on(const QString& topic) {
        QList<Message> out;
        for (const Message& m : messages())
            if (m.topic == topic) out << m;
        return out;
    }

    // Runs the event loop (the program under test lives there) until `done`, at most the bound.
    bool waitFor(const std::function<bool()>& done, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (true) {
            readOutput();
            if (done()) return true;
            if (deadline.hasExpired()) return false;
            m_pump.waitForEvents(10);
        }
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

private:
    static inline const QString SyncTopic = QStringLiteral("tamrix-test/sync");

    void readOutput() {
        m_pending += m_process.readAllStandardOutput();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            const qsizetype a = line.indexOf(' ');
            const qsizetype q = line.indexOf(' ', a + 1);
            const qsizetype b = line.indexOf(' ', q + 1);
            if (a < 0 || q < 0 || b < 0) continue;
            Message m{line.left(a) == "1", line.mid(a + 1, q - a - 1).toInt(),
                      QString::fromUtf8(line.mid(q + 1, b - q - 1)), line.mid(b + 1)};
            if (m.topic == SyncTopic)
                m_syncSeen << m.payload;
            else
                m_messages << m;
        }
    }

    QProcess m_process;
    QtEventPump m_pump;
    quint16 m_port = 0;
    int m_syncs = 0;
    QByteArray m_pending;
    QByteArrayList m_syncSeen;
    QList<Message> m_messages;
};

} // namespace tamrix::fakes
