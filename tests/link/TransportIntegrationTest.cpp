// SPDX-License-Identifier: GPL-3.0-or-later
// The link over the real Qt transports, against a responder inside the test.
#include "FakeDialogs.h"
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
    return buildReplyFrame('A', " value of " + cmd + " ");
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
                  "value of P" + QByteArray::number(i));
    r.link.Comm_Send("BAD");
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusBadCommand);

    // A reply that comes after its command timed out is dropped, not taken for the next one's.
    responder.answer = [](const QByteArray& c) { return identify(c == "LATE" ? "x" : c); };
    responder.replyDelayMs = 1300;
    r.link.Comm_Send("LATE");
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusTimeout);
    responder.replyDelayMs = 0;
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 600) r.pump.waitForEvents(50);
    EXPECT_EQ(r.link.Comm_Send("P7"), QByteArray("value of P7"));
    EXPECT_EQ(r.link.Comm_Send("P8"), QByteArray("value of P8"));

    // The instrument drops the connection: the next transaction fails at once, a reconnect
    // brings it back.
    responder.dropClient();
    QElapsedTimer drop;
    drop.start();
    while (r.tcp.isConnected() && drop.elapsed() < 3000) r.pump.waitForEvents(20);
    r.link.Comm_Send("P1");
    EXPECT_EQ(r.link.Comm_GetStatus(), StatusTimeout);
    ASSERT_TRUE(r.link.Comm_Connect());
    EXPECT_EQ(r.link.Comm_Send("P2"), QByteArray("value of P2"));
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
