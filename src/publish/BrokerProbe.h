// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/MqttClient.h"
#include "publish/core/MqttSettings.h"

#include <QObject>
#include <QTimer>

namespace tamrix {

// One try of settings on the broker, for the settings window's "Test connection": it connects
// as the publisher would (under a client id of its own, so a running publisher stays
// connected), publishes nothing, disconnects, and says what happened.
class BrokerProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 10000;

    explicit BrokerProbe(QObject* parent = nullptr);

    // Starts a try, ending one under way; finished() follows within `timeoutMs`, from the
    // event loop, also for settings that cannot be tried.
    void start(const MqttSettings& settings, int timeoutMs = TimeoutMs);
    bool running() const { return m_running; }

signals:
    void finished(bool ok, const QString& text);

private:
    void done(bool ok, const QString& text);

    MqttClient m_client;
    QTimer m_timeout;
    MqttSettings m_settings;
    QString m_broker; // "127.0.0.1:1883"
    bool m_running = false;
};

} // namespace tamrix
