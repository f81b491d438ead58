// SPDX-License-Identifier: GPL-3.0-or-later
// The link over the real Qt transports, against a responder inside the test.
#include "ClosedPort.h"
#include "FakeDialogs.h"
#include "ModeBits.h"
#include "Responders.h"
#include "link/Link.h"
#include "platform/Dialogs.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct RealLink {
    QtEventPump pump;
    SystemClock clock;
    FakeDialogs dialogs;
    QtSerialPort serial;
    QtTcpClient tcp;
    Link link{pump, clock, dialogs};
    RealLink() {
        link.Comm_SetPortControl(&serial);
        link.Comm_SetSocketControl(&tcp);
    }
};

std::optional<QByteArray> identify(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "3");
    if (cmd == "BAD") return buildReplyFrame('C', "");
    if (cmd == "SLOW") return std::nullopt;
    return buildReplyFrame('A', " value-of-" + cmd + " ");
}

// Runs the event loop for about ms milliseconds.
void pause(EventPump& pump, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) pump.waitForEvents(int(ms - t.elapsed()));
}

// Replies that arrive when nobody waits for them never pass for a later command's: one the
// instrument sent unasked (dropped before the next frame goes out), and one that comes 1.5 s
// after its command, right after its timeout or after a pause (the line must be quiet before
// the next frame goes out). Every other reply takes 100 ms, so a stale frame in the input
// is read before the right one.
void expectNoStaleReply(Link& link, EventPump& pump, ResponderCore& responder,
                        const std::function<void(const QByteArray&)>& sendRaw) {
    responder.replyDelayMs = 100;
    sendRaw(buildReplyFrame('A', "stale"));
    pause(pump, 200);
    EXPECT_EQ(link.Comm_Send("P1"), QByteArray("value-of-P1"));

    responder.lateCommand = "LATE";
    responder.lateMs = 1500;
    for (bool withPause : {false, true}) {
        SCOPED_TRACE(withPause ? "after a pause" : "back to back");
        EXPECT_EQ(link.Comm_Send("LATE"), QByteArray());
        EXPECT_EQ(link.Comm_GetStatus(), StatusTimeout);
        if (withPause) pause(pump, 1000);
        for (int i = 2; i <= 8; ++i)
            EXPECT_EQ(link.Comm_Send("P" + QByteArray::number(i)),
                      "value-of-P" + QByteArray::number(i));
    }
    responder.lateCommand.clear();
    responder.replyDelayMs = 0;
}

} // namespace

TEST(TransportIntegration, LoopbackTcp) {
    TcpResponder responder;
    responder.answer = identify;
    RealLink r;
    r.link.comm.CommType = CommEthernet;
    r.link.comm.EAddress = QStringLiteral("127.0.0.1");
    r.link.comm.EPort = QString::number(responder.port());
    ASSERT_TRUE(r.link.Comm_Connect());
    EXPECT_EQ(r.link.Comm_GetVersion(), QByteArray("4.10"));
    EXPECT_EQ(r.link.Comm_GetSensorCount(), 3);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(r.link.Comm_Send("P" + QByteArray::number(i)),
                  "value-of-P" + QByteArray::number(i));
    r.link.Comm_Send("BAD");
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusBadCommand);

    expectNoStaleReply(r.link, r.pump, responder,
                       [&responder](const QByteArray& b) { responder.sendRaw(b); });

    // The instrument drops the connection: the next transaction fails at once, a reconnect
    // brings it back.
    responder.dropClient();
    QElapsedTimer drop;
    drop.start();
    while (r.tcp.isConnected() && drop.elapsed() < 3000) r.pump.waitForEvents(20);
    r.link.Comm_Send("P1");
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusTimeout);
    ASSERT_TRUE(r.link.Comm_Connect());
    EXPECT_EQ(r.link.Comm_Send("P2"), QByteArray("value-of-P2"));
}

TEST(TransportIntegration, PseudoTerminal) {
    PtyResponder responder;
    ASSERT_FALSE(responder.slavePath().isEmpty());
    responder.answer = identify;
    RealLink r;
    r.link.comm.CommType = CommSerial;
    r.link.comm.Port = 1;
    r.link.devices().setDevice(1, responder.slavePath());
    ASSERT_TRUE(r.link.Comm_Connect()) << r.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.link.Comm_GetSensorCount(), 3);
    // Zero bytes on the line reach the receiver, which drops them.
    responder.answer = [](const QByteArray& c) -> std::optional<QByteArray> {
        QByteArray f = buildReplyFrame('A', "v" + c);
        f.insert(3, QByteArray(2, '\0'));
        return f;
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(r.link.Comm_Send("N" + QByteArray::number(i)), "vN" + QByteArray::number(i));
    responder.answer = identify;
    expectNoStaleReply(r.link, r.pump, responder,
                       [&responder](const QByteArray& b) { responder.writeRaw(b); });

    // A hung-up line costs one error: the port counts as closed and the transaction fails.
    responder.hangUp();
    QElapsedTimer t;
    t.start();
    while (r.serial.isOpen() && t.elapsed() < 3000) r.pump.waitForEvents(20);
    EXPECT_FALSE(r.serial.isOpen());
    r.link.Comm_Send("N1");
    EXPECT_NE(r.link.Comm_GetStatus(), StatusOk);
    EXPECT_NE(r.link.Comm_GetStatus(), StatusBusy);
}

TEST(TransportIntegration, SerialDeviceTheUserMayNotOpen) {
    PtyResponder responder;
    ASSERT_FALSE(responder.slavePath().isEmpty());
    ModeBits bits;
    ASSERT_TRUE(bits.set(responder.slavePath(), QFile::Permissions()));
    RealLink r;
    r.link.comm.CommType = CommSerial;
    r.link.comm.Port = 2;
    r.link.devices().setDevice(2, responder.slavePath());
    EXPECT_FALSE(r.link.Comm_Connect());
    EXPECT_EQ(r.dialogs.texts(), QStringList{QStringLiteral("Comm Port 2 not available.")});
    EXPECT_EQ(r.link.connectFailure().toStdString(),
              QStringLiteral("cannot open %1: permission denied \u2014 is the user in the "
                             "dialout group?")
                  .arg(responder.slavePath())
                  .toStdString());
}

TEST(TransportIntegration, RefusedTcpConnection) {
    const quint16 port = fakes::closedPort();
    ASSERT_NE(port, 0);
    RealLink r;
    r.link.comm.CommType = CommEthernet;
    r.link.comm.EAddress = QStringLiteral("127.0.0.1");
    r.link.comm.EPort = QString::number(port);
    EXPECT_FALSE(r.link.Comm_Connect());
    EXPECT_EQ(r.link.connectFailure(),
              QStringLiteral("connection refused by 127.0.0.1:%1").arg(port));
    EXPECT_TRUE(r.dialogs.messages.empty());
}

TEST(TransportIntegration, MissingSerialDevice) {
    RealLink r;
    r.link.comm.CommType = CommSerial;
    r.link.comm.Port = 4;
    r.link.devices().setDevice(4, QStringLiteral("/nonexistent/tty-for-test"));
    EXPECT_FALSE(r.link.Comm_Connect());
    EXPECT_EQ(r.dialogs.texts(), QStringList{QStringLiteral("Comm Port 4 not available.")});
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusLost);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
