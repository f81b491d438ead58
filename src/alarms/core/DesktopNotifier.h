// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tamrix {

// Shows a message through the desktop's notification service (org.freedesktop.Notifications
// on the session bus). Never waits: a call goes out and its answer comes back through the
// event loop. Without a bus or a service nothing is shown and nothing else happens.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Urgency : uchar { Low = 0, Normal = 1, Critical = 2 };

    explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);

    // False when there is no bus to send it on.
    bool notify(const QString& summary, const QString& body, Urgency urgency);

signals:
    // The service took the notification under this id.
    void shown(uint id);
    // It did not (no such service on the bus, or it refused): the bus's reason.
    void failed(const QString& reason);

private:
    QDBusConnection m_bus;
};

} // namespace tamrix
