// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tamrix {

// Sends messages to the desktop's notification service over D-Bus without blocking. A true result
// from notify() means only that the call went out; the outcome follows later as shown or failed,
// through a watcher made for each call.
DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

bool DesktopNotifier::notify(const QString& summary, const QString& body, Urgency urgency) {
    if (!m_bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // A desktop without a notification service must not start one on our account.
    call.setAutoStartService(false);
    // The service expects the urgency as a byte, so the variant must hold a uchar; an int would go
    // out as another D-Bus type.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(urgency))},
                            {QStringLiteral("category"), QStringLiteral("device.error")}};
    // The order and types are those of Notify: id 0 replaces no earlier notification, and -1
    // leaves the display time to the service.
    call << QStringLiteral("Tamrix Comm") << uint(0) << QStringLiteral("dialog-warning") << summary
         << body << QStringList() << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            emit failed(reply.error().message());
        else
            emit shown(reply.value());
        // Deleted later, since the watcher is still emitting this signal.
        w->deleteLater();
    });
    return true;
}

} // namespace tamrix
