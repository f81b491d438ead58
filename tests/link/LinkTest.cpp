// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(Connect, IdentifiesVersionSensorsAndFilmCount) {
    LinkFixture f("TAMRIX 4.10", 6);
    ASSERT_TRUE(f.link.Comm_Connect());
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"@", "J"}));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
    EXPECT_TRUE(f.link.Comm_IsOnline());
    EXPECT_EQ(f.link.Comm_GetVersion(), QByteArray("4.10"));
    EXPECT_EQ(f.link.Comm_GetSensorCount(), 6);
    EXPECT_EQ(f.link.Comm_GetFilmCount(), 99);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.tcp.connects, QStringList{QStringLiteral("127.0.0.1:2101")});
}

TEST(Connect, VersionAndFilmCountRules) {
    struct Case {
        QByteArray identity, version;
        int films;
    } cases[] = {
        {"TAMRIX 4.08", "4.08", 9},
        {"TAMRIX 3.00", "3.00", 9},
        {"TAMRIX 4.09", "4.09", 99},
        {"X4.10", "4.10", 99},
        {"4.08", "", 99},
        {"", "", 99},
        {"TAMRIX  V.1", " V.1", 99},
        {"TAMRIX 0.00", "0.00", 99},
    };
    for (const auto& c : cases) {
        LinkFixture f(c.identity);
        ASSERT_TRUE(f.link.Comm_Connect()) << c.identity.constData();
        EXPECT_EQ(f.link.Comm_GetVersion(), c.version) << c.identity.constData();
        EXPECT_EQ(f.link.Comm_GetFilmCount(), c.films) << c.identity.constData();
    }
}

TEST(Connect, SensorCountFromLastCharacter) {
    const std::pair<QByteArray, int> cases[] = {{"6", 6}, {"SENSORS 3", 3}, {"3X", 0}, {"", 0}};
    for (const auto& [reply, count] : cases) {
        LinkFixture f;
        f.instrument.replies["J"] = reply;
        ASSERT_TRUE(f.link.Comm_Connect());
        EXPECT_EQ(f.link.Comm_GetSensorCount(), count) << reply.constData();
    }
    LinkFixture refused;
    refused.instrument.replies.remove("J");
    EXPECT_TRUE(refused.link.Comm_Connect());
    EXPECT_EQ(refused.link.Comm_GetSensorCount(), 0);
    EXPECT_EQ(refused.link.Comm_GetStatus(), StatusBadCommand);
}

TEST(Connect, NoAnswerToIdentify) {
    LinkFixture f;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
    EXPECT_FALSE(f.link.Comm_IsOnline());
    EXPECT_EQ(f.link.Comm_GetSensorCount(), 0);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    const auto& m = f.dialogs.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("Instrument not found."));
    EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.icon, MsgIcon::None);
    EXPECT_TRUE(m.systemModal);
}

TEST(Connect, TransportThatDoesNotOpen) {
    LinkFixture tcp;
    tcp.tcp.reachable = false;
    EXPECT_FALSE(tcp.link.Comm_Connect());
    EXPECT_EQ(tcp.link.Comm_GetStatus(), StatusLost);
    EXPECT_TRUE(tcp.dialogs.messages.empty());
    EXPECT_LE(tcp.clock.elapsed(), 1.01); // the connect wait is one second

    LinkFixture usb;
    usb.link.comm.CommType = CommUsb; // no USB transport yet
    EXPECT_FALSE(usb.link.Comm_Connect());
    EXPECT_EQ(usb.link.Comm_GetStatus(), StatusLost);

    LinkFixture other;
    other.link.comm.CommType = 7;
    EXPECT_FALSE(other.link.Comm_Connect());
    EXPECT_EQ(other.link.Comm_GetStatus(), StatusLost);
}

TEST(Connect, OnlineStaysAfterLaterConnectOfEstablishedSocket) {
    LinkFixture f;
    ASSERT_TRUE(f.link.Comm_Connect());
    f.link.comm.EPort = QStringLiteral("not a number");
    ASSERT_TRUE(f.link.Comm_Connect());
    EXPECT_EQ(f.tcp.connects.last(), QStringLiteral("127.0.0.1:2101")); // previous port kept
}

TEST(SerialPort, OpenPortRules) {
    LinkFixture f;
    f.link.comm.CommType = CommSerial;
    f.link.comm.Baud = 115200;
    EXPECT_TRUE(f.link.Comm_OpenPort(0));
    EXPECT_TRUE(f.link.Comm_OpenPort(10));
    EXPECT_TRUE(f.serial.log.isEmpty());

    EXPECT_TRUE(f.link.Comm_OpenPort(1));
    EXPECT_TRUE(f.serial.isOpen());
    EXPECT_EQ(f.serial.dev, QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(f.serial.baud, 115200);
    f.serial.log.clear();
    EXPECT_TRUE(f.link.Comm_OpenPort(1)); // already open: closed, probed, reopened
    EXPECT_EQ(f.serial.log, (QStringList{"close /dev/ttyS0", "open /dev/ttyS0", "close /dev/ttyS0",
                                         "open /dev/ttyS0"}));
    EXPECT_TRUE(f.dialogs.messages.empty());

    EXPECT_FALSE(f.link.Comm_OpenPort(3));
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Comm Port 3 not available."));
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(f.dialogs.messages[0].title, QStringLiteral("Tamrix Comm"));

    f.link.devices().setDevice(3, QStringLiteral("/dev/ttyS0"));
    EXPECT_TRUE(f.link.Comm_OpenPort(3));
}

TEST(SerialPort, ConnectAndTransactOverSerialWithZeroBytes) {
    LinkFixture f;
    f.link.comm.CommType = CommSerial;
    ASSERT_TRUE(f.link.Comm_Connect());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        if (cmd != "P1") return std::nullopt;
        QByteArray raw = buildReplyFrame('A', " 5998765.4 ");
        raw.insert(4, QByteArray(3, '\0'));
        FakeReply r;
        r.raw = raw;
        return r;
    };
    f.serial.inbox = "stale bytes";
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("5998765.4"));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);

    f.dialogs.messages.clear();
    f.link.comm.Port = 2;
    EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Comm Port 2 not available.")});
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
}

TEST(Transaction, RefusalsAndChecksumGiveEmptyReply) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        if (cmd == "X") return FakeReply::refuse('E');
        if (cmd == "Y") {
            FakeReply r;
            QByteArray raw = buildReplyFrame('A', "12");
            raw[raw.size() - 2] = char(raw[raw.size() - 2] ^ 1);
            r.raw = raw;
            return r;
        }
        return std::nullopt;
    };
    EXPECT_EQ(f.link.Comm_Send("X"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadMode);
    EXPECT_EQ(f.link.Comm_Send("Y"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusChecksum);
    EXPECT_EQ(f.link.Comm_Send("Q"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand);
}

TEST(Transaction, PendingSlotLastOneWins) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.replies["P1"] = "5.0";
    f.instrument.replies["S"] = "";
    f.instrument.replies["T"] = "";
    QByteArray nested1 = "unset", nested2 = "unset";
    qint16 statusInside = -1;
    f.pump.duringProcessing([&] {
        nested1 = f.link.Comm_Send("S");
        statusInside = f.link.Comm_GetStatus();
        nested2 = f.link.Comm_Send("T");
    });
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("5.0"));
    EXPECT_EQ(nested1, QByteArray());
    EXPECT_EQ(nested2, QByteArray());
    EXPECT_EQ(statusInside, StatusBusy);
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"P1", "T"}));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
    EXPECT_TRUE(f.link.state().rx.PendingCommand.isEmpty());
}

TEST(Transaction, QueuedCommandStatusIsReported) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.replies["P1"] = "5.0";
    f.pump.duringProcessing([&] { f.link.Comm_Send("bad"); });
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("5.0"));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand); // of the queued command
}

TEST(Transaction, TimeoutAcrossMidnight) {
    for (double start : {43200.0, 86399.6, 86399.999}) {
        LinkFixture f;
        ASSERT_TRUE(f.connect());
        f.clock.setTimeOfDay(start);
        const double before = f.clock.elapsed();
        f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
        EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout) << start;
        EXPECT_NEAR(f.clock.elapsed() - before, 1.0, 0.01) << start;
        // The wait sleeps: a handful of waits, not a spin.
        EXPECT_LT(f.pump.waitCount(), 10);
    }
}

TEST(Transaction, TimeoutFindingCodeOneBecomesLost) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    // Code that runs in the event processing of the round after the limit leaves code 1 behind.
    f.pump.schedule(1.0005, [&] {
        f.pump.atNextProcessPending([&] { f.link.Comm_SetStatus(StatusTimeout); });
    });
    f.link.Comm_Send("P1");
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
}

TEST(Transaction, UnsendableCommandsNeverLeaveBusy) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(f.link.Comm_Send(QByteArray(222, 'A')), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadData);
    EXPECT_EQ(f.link.Comm_Send(""), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadData);
    EXPECT_TRUE(f.instrument.commands.isEmpty());

    f.tcp.connected = false; // dropped connection
    const double before = f.clock.elapsed();
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
    EXPECT_LT(f.clock.elapsed() - before, 0.01);

    LinkFixture s;
    s.link.comm.CommType = CommSerial;
    ASSERT_TRUE(s.connect());
    s.serial.failWrites = true;
    s.link.Comm_Send("P1");
    EXPECT_EQ(s.link.Comm_GetStatus(), StatusTimeout);
}

TEST(Transaction, LateTcpReplyDoesNotShiftLaterReplies) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        FakeReply r = FakeReply::ok("reply to " + cmd);
        if (cmd == "P1") r.delay = 1.5; // arrives after its command timed out
        return r;
    };
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
    f.pump.waitForEvents(1000); // a pause: the late reply lands in the socket
    ASSERT_FALSE(f.tcp.inbox.isEmpty());
    EXPECT_EQ(f.link.Comm_Send("P2"), QByteArray("reply to P2"));
    EXPECT_EQ(f.link.Comm_Send("P3"), QByteArray("reply to P3"));
}

TEST(Transaction, StrayByteNeverRevivesThePreviousReply) {
    for (auto type : {CommEthernet, CommSerial}) {
        LinkFixture f;
        f.link.comm.CommType = type;
        ASSERT_TRUE(f.connect());
        const QByteArray old = buildReplyFrame('A', "old data");
        f.instrument.handler = [old](const QByteArray& cmd) -> std::optional<FakeReply> {
            FakeReply r;
            if (cmd == "P1") r.raw = old;
            // A stray byte equal to the old frame's last checksum character, then the reply.
            else
                r.raw = old.right(1) + buildReplyFrame('A', "new");
            return r;
        };
        EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("old data"));
        EXPECT_EQ(f.link.Comm_Send("P2"), QByteArray("new")) << type;
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
    }
}
