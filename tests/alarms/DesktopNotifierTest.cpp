// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/DesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// A private session bus: its own dbus-daemon on a socket in a scratch folder, with no
// service files, so nothing on the machine is started or reached.
class PrivateBus {
public:
    // Any step that fails leaves the address empty, and the test checks for that instead of the
    // constructor reporting an error.
    PrivateBus() {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return;
        // The socket path lies in the scratch folder. The policy must let a client own a name, or
        // the test could not register its service.
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                               "Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/"
                               "busconfig.dtd\">\n"
                               "<busconfig><type>session</type>"
                               "<listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                               "<policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                               "</busconfig>\n")
                    .arg(m_dir.filePath(QStringLiteral("bus")))
                    .toUtf8());
        // Closing flushes the configuration to disk before the daemon reads it.
        f.close();
        // Without --nofork the daemon would detach, and the process watched and stopped here would
        // no longer be the bus. The address is printed on standard output, where it is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000)) return;
        // Waits for a whole line in steps of 200 ms, for 10 s at most, and gives up early if the
        // daemon exits.
        const QDeadlineTimer deadline(10000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired() &&
               m_daemon.state() == QProcess::Running)
            m_daemon.waitForReadyRead(200);
        // Trimmed because the line ends in a newline that is no part of the address. If nothing
        // was printed this stays empty.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Qt keeps connections by name for the whole process, beyond the objects that refer to
        // them. Left open, a later bus using the same names would be handed these old connections.
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        if (m_daemon.state() == QProcess::NotRunning) return;
        m_daemon.terminate(); // our own daemon, by its process
        // Asks first and kills only after 3 s, waiting each time so that the process has ended
        // before its QProcess is destroyed.
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
    const QString& address() const { return m_address; }
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    // Declared before the daemon and so destroyed after it: the folder with the socket and
    // configuration outlives the process using it.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// A small notification service that notes every call.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString app, icon, summary, body;
        uint replaces;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    std::vector<Call> calls;

public slots:
    // Qt derives the D-Bus signature from these types, so the slot's name, the order of its
    // parameters and their types must match the call the notifier sends.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        // In the order of the struct's fields, not of the parameters: replaces comes after the
        // four strings.
        calls.push_back({app, icon, summary, body, replaces, actions, hints, timeout});
        // Counted after the push, so the first call returns 41, a number that cannot be mistaken
        // for a call count or a default 0.
        return uint(40 + calls.size());
    }
};

// Client and service both live in this thread, so events must keep running while waiting; a plain
// sleep would hold up the very reply awaited. The condition is asked once more at the end, so one
// met in the last round still counts.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

} // namespace

TEST(DesktopNotifier, CallsTheServiceAndDoesNothingWithoutOne) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    // Client and service get a connection each, so that the call really crosses the bus between
    // two peers.
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(serviceBus.isConnected());

    DesktopNotifier notifier(client);
    QSignalSpy shown(&notifier, &DesktopNotifier::shown);
    QSignalSpy failed(&notifier, &DesktopNotifier::failed);

    // No service yet: the call is refused by the bus, nothing else happens.
    EXPECT_TRUE(notifier.notify(QStringLiteral("Alarm"), QStringLiteral("x"),
                                DesktopNotifier::Urgency::Normal));
    // notify has already returned true, which only means that the call was sent. The refusal
    // arrives later, as a signal.
    ASSERT_TRUE(waitFor([&] { return failed.size() == 1; }));
    EXPECT_TRUE(
        failed.at(0).at(0).toString().contains(QStringLiteral("org.freedesktop.Notifications")));
    EXPECT_EQ(shown.size(), 0);

    NotificationService service;
    // The object is registered before the name, so a call that finds the service also finds the
    // object behind it.
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                          &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    EXPECT_TRUE(notifier.notify(QStringLiteral("Crystal 2 failed"),
                                QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to "
                                               "6.0 MHz"),
                                DesktopNotifier::Urgency::Critical));
    ASSERT_TRUE(waitFor([&] { return shown.size() == 1; }));
    // The id the service returned, 40 plus one call, comes back through the signal. It also shows
    // that the refused first call never reached the service.
    EXPECT_EQ(shown.at(0).at(0).toUInt(), 41u);
    ASSERT_EQ(service.calls.size(), 1u);
    const auto& c = service.calls[0];
    EXPECT_EQ(c.app, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(c.summary, QStringLiteral("Crystal 2 failed"));
    EXPECT_EQ(c.body, QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"));
    // 0 asks for a new notification instead of replacing an earlier one.
    EXPECT_EQ(c.replaces, 0u);
    EXPECT_TRUE(c.actions.isEmpty());
    EXPECT_EQ(c.hints.value(QStringLiteral("urgency")).toInt(), 2);
    // -1 leaves it to the service how long the notification stays up.
    EXPECT_EQ(c.timeout, -1);
    // Still the one failure from before the service existed; the second call added none.
    EXPECT_EQ(failed.size(), 1);
}

TEST(DesktopNotifier, WithoutABusNothingIsSent) {
    // An unknown connection name gives a connection that is not connected. Here notify returns
    // false at once, whereas with a bus but no service it returns true and fails later.
    DesktopNotifier notifier(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_FALSE(
        notifier.notify(QStringLiteral("Alarm"), QString(), DesktopNotifier::Urgency::Normal));
}

#include "DesktopNotifierTest.moc"
