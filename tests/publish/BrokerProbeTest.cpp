// SPDX-License-Identifier: GPL-3.0-or-later
// "Test connection": what a try of the settings says, against a broker on 127.0.0.1.
#include "publish/BrokerProbe.h"
#include "BrokerProcess.h"
#include "ClosedPort.h"
#include "ScratchDir.h"
#include "platform/QtEventPump.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Whether /etc/hosts maps "localhost" to an address, so that looking it up asks no name server.
bool hostsFileNamesLocalhost() {
    QFile hosts(QStringLiteral("/etc/hosts"));
    if (!hosts.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : hosts.readAll().split('\n')) {
        const QList<QByteArray> words = line.left(line.indexOf('#')).simplified().split(' ');
        if (words.size() > 1 && words.mid(1).contains("localhost")) return true;
    }
    return false;
}

struct Outcome {
    bool done = false;
    bool ok = false;
    QString text;
};

// Runs one try to its end (bounded) and returns what it said.
Outcome tryOn(const MqttSettings& s) {
    BrokerProbe probe;
    Outcome out;
    QObject::connect(&probe, &BrokerProbe::finished, [&](bool ok, const QString& text) {
        out = {true, ok, text};
    });
    probe.start(s);
    EXPECT_TRUE(probe.running());
    QtEventPump pump;
    QElapsedTimer t;
    t.start();
    while (!out.done && t.elapsed() < 20000) pump.waitForEvents(20);
    EXPECT_FALSE(probe.running());
    return out;
}

MqttSettings on(quint16 port) {
    MqttSettings s;
    s.Port = port;
    s.InstrumentId = QStringLiteral("bay-3");
    return s;
}

} // namespace

TEST(BrokerProbe, SaysWhatHappened) {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker(dir.path(QString()));
    ASSERT_TRUE(broker.start());
    const QString at = QStringLiteral("127.0.0.1:%1").arg(broker.port());

    // Publishing need not be on to try.
    Outcome o = tryOn(on(broker.port()));
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, QStringLiteral("Connected to %1 without a user name. Publishing goes to "
                                     "tamrix/bay-3/status, tamrix/bay-3/reading, "
                                     "tamrix/bay-3/run and tamrix/bay-3/film.")
                          .arg(at));

    // A name is looked up first; localhost may give ::1 before 127.0.0.1, where the broker is.
    // Only where /etc/hosts names it: elsewhere the look-up would ask a name server.
    if (hostsFileNamesLocalhost()) {
        MqttSettings named = on(broker.port());
        named.Host = QStringLiteral("localhost");
        o = tryOn(named);
        EXPECT_TRUE(o.ok) << o.text.toStdString();
    }

    const quint16 closed = fakes::closedPort();
    o = tryOn(on(closed));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text,
              QStringLiteral("No connection to 127.0.0.1:%1: connection refused.").arg(closed));

    // TLS to a broker that speaks none fails in the handshake, and says so.
    MqttSettings tls = on(broker.port());
    tls.TLS = 1;
    o = tryOn(tls);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(
        o.text.startsWith(QStringLiteral("No connection to %1: the TLS handshake failed").arg(at)))
        << o.text.toStdString();

    MqttSettings bad = on(0);
    o = tryOn(bad);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text,
              QStringLiteral("Not tried: [MQTT] Port is 0; it must be a port number from 1 to "
                             "65535."));
}

TEST(BrokerProbe, ALoginTheBrokerRefusesIsNamed) {
    fakes::ScratchDir dir;
    const QString users = dir.path(QStringLiteral("users"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                {QStringLiteral("-c"), QStringLiteral("-b"), users,
                                 QStringLiteral("lab"), QStringLiteral("s3cret")}),
              0);
    fakes::BrokerProcess broker(dir.path(QString()));
    ASSERT_TRUE(broker.start("allow_anonymous false\npassword_file " + users.toLocal8Bit() + "\n"));
    const QString at = QStringLiteral("127.0.0.1:%1").arg(broker.port());

    Outcome o = tryOn(on(broker.port()));
    EXPECT_EQ(o.text, QStringLiteral("No connection to %1: the broker refused the connection: not "
                                     "authorised.")
                          .arg(at));

    MqttSettings s = on(broker.port());
    s.Username = QStringLiteral("lab");
    s.PasswordFile = dir.write(QStringLiteral("broker.pw"), "s3cret\n");
    ASSERT_TRUE(QFile::setPermissions(s.PasswordFile, QFile::ReadOwner | QFile::WriteOwner));
    o = tryOn(s);
    EXPECT_TRUE(o.ok) << o.text.toStdString();
    EXPECT_TRUE(o.text.startsWith(QStringLiteral("Connected to %1 as \"lab\".").arg(at)))
        << o.text.toStdString();
}
