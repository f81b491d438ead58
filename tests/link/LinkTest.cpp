// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// A good connect asks "@" for the identity, then "J" for the sensors. The version and the film
// count both come out of the "@" text, so no third command goes out for them.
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
        {"TAMRIX 4.08", "4.08", 9},  {"TAMRIX 3.00", "3.00", 9}, {"TAMRIX 4.09", "4.09", 99},
        {"X4.10", "4.10", 99},       {"V4.8", "", 99},           {"TAMRIX  V.1", " V.1", 99},
        {"TAMRIX 0.00", "0.00", 99},
    };
    for (const auto& c : cases) {
        LinkFixture f(c.identity);
        ASSERT_TRUE(f.link.Comm_Connect()) << c.identity.constData();
        EXPECT_EQ(f.link.Comm_GetVersion(), c.version) << c.identity.constData();
        EXPECT_EQ(f.link.Comm_GetFilmCount(), c.films) << c.identity.constData();
    }
}

// Only the final character counts, and only if it is a digit: "SENSORS 3" gives 3, but "3X" gives
// 0 although it starts with one. A reply without a usable count still leaves the connect
// successful, with 0 sensors.
TEST(Connect, SensorCountFromLastCharacter) {
    const std::pair<QByteArray, int> cases[] = {{"6", 6}, {"SENSORS 3", 3}, {"3X", 0}, {"", 0}};
    for (const auto& [reply, count] : cases) {
        LinkFixture f;
        f.instrument.replies["J"] = reply;
        ASSERT_TRUE(f.link.Comm_Connect());
        EXPECT_EQ(f.link.Comm_GetSensorCount(), count) << reply.constData();
    }
}

TEST(Connect, FailingSensorCountIsAskedOnceMoreAndNeverStopsPolling) {
    // "J" spoilt once: the second try counts. Spoilt twice or refused: no sensors, but the
    // instrument is online and the link idle, so polling goes on.
    const struct {
        int spoilt;
        bool refused;
        int sensors;
    } cases[] = {{1, false, 6}, {2, false, 0}, {0, true, 0}};
    for (const auto& c : cases) {
        LinkFixture f;
        int left = c.spoilt;
        // Returning nullopt leaves the command to the fixture's ordinary replies, so "@" is still
        // answered and only "J" is disturbed.
        f.instrument.handler = [&](const QByteArray& cmd) -> std::optional<FakeReply> {
            if (cmd != "J") return std::nullopt;
            if (c.refused) return FakeReply::refuse('C');
            // With spoilt = 1 the first "J" finds left at 1 and is damaged; the second finds 0 and
            // gets the ordinary reply of 6 sensors. With spoilt = 2 both tries are damaged.
            if (left-- <= 0) return std::nullopt;
            FakeReply r;
            r.raw = buildReplyFrame('A', "6");
            // The last character of a frame belongs to its checksum, so flipping one bit there
            // keeps the length right and makes only the checksum comparison fail.
            r.raw->back() = char(r.raw->back() ^ 1);
            return r;
        };
        ASSERT_TRUE(f.link.Comm_Connect());
        // The same list holds for all three cases: one retry and no more, whether the first "J"
        // was damaged or refused.
        EXPECT_EQ(f.instrument.commands, (QByteArrayList{"@", "J", "J"}));
        EXPECT_EQ(f.link.Comm_GetSensorCount(), c.sensors);
        // The failed "J" must not remain as the status of the connect, or a caller that looks at
        // the status would take the link for broken.
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
        EXPECT_TRUE(f.link.Comm_IsOnline());
    }
}

// A lost instrument (its "@" unanswered, the count 0) that comes back has the sensors it told
// before: through a connect whose "J" fails, or through any good reply, which brings the link on
// line without a connect. Another instrument whose "J" fails has none that anyone told.
TEST(Connect, AnInstrumentBackAfterALossKeepsTheSensorsItTold) {
    // The first case returns with the identity it had before and gets its 4 sensors back. The
    // second returns with a different one, so the remembered 4 must not be applied to it. The
    // third sends no "@" at all.
    const struct {
        const char* identity; // the "@" of the connect that brings it back; none: a reply does
        int sensors;
    } cases[] = {{"TAMRIX 4.10", 4}, {"TAMRIX 5.00", 0}, {nullptr, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity ? c.identity : "a reply");
        LinkFixture f("TAMRIX 4.10", 4);
        ASSERT_TRUE(f.link.Comm_Connect());
        ASSERT_EQ(f.link.Comm_GetSensorCount(), 4);
        // Silence to every command makes the next connect fail at "@", which is what counts as the
        // loss here.
        f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
        ASSERT_FALSE(f.link.Comm_Connect());
        ASSERT_EQ(f.link.Comm_GetSensorCount(), 0);
        f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
            // With "J" refused from here on, a count other than 0 can only be the one remembered
            // from before the loss.
            if (cmd == "J") return FakeReply::refuse('C');
            if (cmd == "P1") return FakeReply::ok("5979882.1");
            return std::nullopt;
        };
        if (c.identity) {
            f.instrument.replies["@"] = c.identity;
            ASSERT_TRUE(f.link.Comm_Connect());
        } else {
            // The reply text does not matter here; a good transaction alone has to bring the link
            // on line and restore the count.
            f.link.Comm_Send("P1");
            ASSERT_TRUE(f.link.Comm_IsOnline());
        }
        EXPECT_EQ(f.link.Comm_GetSensorCount(), c.sensors);
    }
}

// Here the socket opens but "@" stays unanswered. That is the case that shows "Instrument not
// found."; a socket that does not open shows no message.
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
    // Told without waiting, naming where it was looked for.
    EXPECT_TRUE(m.notice);
    EXPECT_EQ(m.about, f.link.where());
    // Without this check the comparison above would also pass if both strings were empty.
    EXPECT_FALSE(m.about.isEmpty());
}

TEST(Connect, TransportThatDoesNotOpen) {
    LinkFixture tcp;
    tcp.tcp.reachable = false;
    EXPECT_FALSE(tcp.link.Comm_Connect());
    EXPECT_EQ(tcp.link.Comm_GetStatus(), StatusLost);
    // A TCP connection that cannot be opened is reported by the return value and the status alone,
    // with no dialog.
    EXPECT_TRUE(tcp.dialogs.messages.empty());
    EXPECT_LE(tcp.clock.elapsed(), 1.01); // the connect wait is one second

    LinkFixture usb;
    usb.link.comm.CommType = CommUsb; // no USB transport yet
    EXPECT_FALSE(usb.link.Comm_Connect());
    EXPECT_EQ(usb.link.Comm_GetStatus(), StatusLost);

    LinkFixture other;
    // 7 stands for a type the link does not know. It has to fail like a transport that does not
    // open, not leave an older status standing.
    other.link.comm.CommType = 7;
    EXPECT_FALSE(other.link.Comm_Connect());
    EXPECT_EQ(other.link.Comm_GetStatus(), StatusLost);
}

// A connect on an open link is not skipped: the client is asked again, hence two entries, and the
// link must come out of it on line as before.
TEST(Connect, OnlineStaysAfterLaterConnectOfEstablishedSocket) {
    LinkFixture f;
    ASSERT_TRUE(f.link.Comm_Connect());
    ASSERT_TRUE(f.link.Comm_Connect());
    EXPECT_EQ(f.tcp.connects.size(), 2);
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
}

// Blanks around the number are dropped, and the usable range is 1 to 65535. Text, an empty string,
// 0, negative numbers, 65536 and numbers too large for an integer all fall back to 2101.
TEST(Connect, EPortThatIsNoPortNumberGives2101) {
    const std::pair<const char*, const char*> cases[] = {
        {"45000", "45000"}, {" 8080 ", "8080"}, {"two", "2101"}, {"99999999999", "2101"},
        {"0", "2101"},      {"65536", "2101"},  {"-1", "2101"},  {"", "2101"},
    };
    LinkFixture f;
    for (const auto& [ePort, used] : cases) {
        f.link.comm.EPort = QLatin1String(ePort);
        // Each round starts from a dropped socket, so its connect has to use the EPort just set
        // and not live on the connection of the round before.
        f.tcp.connected = false;
        ASSERT_TRUE(f.link.Comm_Connect());
        EXPECT_EQ(f.tcp.connects.last(), QStringLiteral("127.0.0.1:") + QLatin1String(used))
            << ePort;
        // The address shown to the user must name the port really used, so the fallback has to
        // appear here as well and not the text typed into EPort.
        EXPECT_EQ(f.link.where(), QStringLiteral("127.0.0.1:") + QLatin1String(used));
    }
}

// Two outputs are kept apart: the dialog, shown once until a connect succeeds, and
// connectFailure(), which holds the reason for the latest failure and is empty after a success.
TEST(Connect, FailuresAreToldOncePerLossAndSayWhy) {
    LinkFixture f;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    // "No reply" means the socket opened and the instrument stayed silent; "no answer", further
    // down, means the socket itself never opened.
    EXPECT_EQ(f.link.connectFailure(), QStringLiteral("no reply from 127.0.0.1:2101"));

    // Back once: the next loss is told again.
    f.instrument.handler = nullptr;
    // Success does two things: it clears the reason and lets the next loss be told, so the count
    // of dialogs goes from 1 to 2 below.
    ASSERT_TRUE(f.link.Comm_Connect());
    EXPECT_TRUE(f.link.connectFailure().isEmpty());
    // A refusal to "@" fails the connect as silence does, but the reason then carries the meaning
    // of the refusal code, here Bad Mode for 'E'.
    f.instrument.handler = [](const QByteArray&) { return FakeReply::refuse('E'); };
    EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_EQ(f.dialogs.texts().size(), 2);
    EXPECT_EQ(f.link.connectFailure(),
              QStringLiteral("no usable reply from 127.0.0.1:2101 (Bad Mode)"));

    LinkFixture refused;
    refused.tcp.reachable = false;
    EXPECT_FALSE(refused.link.Comm_Connect());
    EXPECT_EQ(refused.link.connectFailure(),
              QStringLiteral("connection refused by 127.0.0.1:2101"));
    EXPECT_LT(refused.clock.elapsed(), 0.1);              // a refusal ends the wait
    refused.tcp.unreachableAs = TcpClient::Failure::None; // no answer at all
    EXPECT_FALSE(refused.link.Comm_Connect());
    EXPECT_EQ(refused.link.connectFailure(),
              QStringLiteral("no answer from 127.0.0.1:2101 within a second"));
    EXPECT_TRUE(refused.dialogs.messages.empty());

    LinkFixture serial;
    serial.link.comm.CommType = CommSerial;
    // Port numbers start at 1 and device names at 0, so port 4 is /dev/ttyS3.
    serial.link.comm.Port = 4;
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(serial.link.Comm_Connect());
    EXPECT_EQ(serial.dialogs.texts(), QStringList{QStringLiteral("Comm Port 4 not available.")});
    EXPECT_FALSE(serial.link.Comm_OpenPort(4)); // asked for on its own: told every time
    EXPECT_EQ(serial.dialogs.texts().size(), 2);
    // Removes the message of the direct Comm_OpenPort call, leaving the one from the connects. The
    // size check at the end can then show that nothing was added.
    serial.dialogs.messages.erase(serial.dialogs.messages.begin() + 1);
    EXPECT_EQ(serial.link.where(), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(serial.link.connectFailure(),
              QStringLiteral("cannot open /dev/ttyS3: no such file or directory"));
    // Another port failing for another reason is still the same loss: the reason text changes, but
    // no second dialog appears, since no connect succeeded in between.
    serial.link.comm.Port = 1;
    serial.serial.denied = true;
    EXPECT_FALSE(serial.link.Comm_Connect());
    EXPECT_EQ(serial.link.connectFailure(),
              QStringLiteral("cannot open /dev/ttyS0: permission denied \u2014 is the user in the "
                             "dialout group?"));
    EXPECT_EQ(serial.dialogs.texts().size(), 1);
}

// Ports 0 and 10 count as success without any device being touched, as the empty log shows. Ports
// 1 and 3 go to a device, and the result then depends on whether it opens.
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
    // Emptied so that the comparison below sees the calls of the second open alone.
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
    // A reconnect of the update cycle tells it too: it does not wait, and names the device.
    EXPECT_TRUE(f.dialogs.messages[0].notice);
    EXPECT_EQ(f.dialogs.messages[0].about, f.link.devices().device(3));
    EXPECT_FALSE(f.dialogs.messages[0].about.isEmpty());

    // The device comes from a table that can be changed at run time: port 3, which just failed,
    // opens once it points to the device that exists.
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
        // Three zero bytes go into the middle of a finished frame, so its length byte and checksum
        // do not account for them. The reply is accepted only if the zeros are dropped before the
        // frame is measured and checked.
        raw.insert(4, QByteArray(3, '\0'));
        FakeReply r;
        r.raw = raw;
        return r;
    };
    // A whole reply frame nobody asked for waits in the input: it must not pass for P1's.
    f.serial.inbox = buildReplyFrame('A', "stale reply");
    // The blanks around the number in the reply are gone as well: Comm_Send returns the text
    // trimmed.
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("5998765.4"));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);

    f.dialogs.messages.clear();
    // Moving to a port that does not open must end in Lost, even though the link was working on
    // port 1 a moment before.
    f.link.comm.Port = 2;
    EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Comm Port 2 not available.")});
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
}

// Three ways a reply can fail all return an empty array, so only the status tells them apart, and
// tells them from a good reply that is empty.
TEST(Transaction, RefusalsAndChecksumGiveEmptyReply) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        if (cmd == "X") return FakeReply::refuse('E');
        if (cmd == "Y") {
            FakeReply r;
            QByteArray raw = buildReplyFrame('A', "12");
            // This damages the first of the two checksum characters; the sensor count test damages
            // the second. Together they show that both are compared.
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
    // "Q" has no prepared reply, so the fixture refuses it as an unknown command.
    EXPECT_EQ(f.link.Comm_Send("Q"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand);
}

// A command sent while another awaits its reply is not sent at once but put in a slot that holds
// one. "T" replaces "S", which is never sent, and goes out after P1 has finished but before the
// outer Comm_Send returns.
TEST(Transaction, PendingSlotLastOneWins) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.replies["P1"] = "5.0";
    f.instrument.replies["S"] = "";
    f.instrument.replies["T"] = "";
    // Starting from "unset" shows that the nested calls really ran and returned an empty array.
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
    // Busy is the only sign a nested caller gets that its command was put off; the empty return
    // looks the same as a failure.
    EXPECT_EQ(statusInside, StatusBusy);
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"P1", "T"}));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
    EXPECT_TRUE(f.link.state().rx.PendingCommand.isEmpty());
}

// The outer call returns its own reply, but the status afterwards belongs to the queued command
// that ran last. A good reply can therefore stand beside a failed status.
TEST(Transaction, QueuedCommandStatusIsReported) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.replies["P1"] = "5.0";
    f.pump.duringProcessing([&] { f.link.Comm_Send("bad"); });
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("5.0"));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand); // of the queued command
}

// The time of day falls back to 0 at 86400 s. Started at 86399.6, the one-second limit is reached
// at 0.6 of the next day, where a plain difference would be about -86399 and the wait would not
// end. Noon is the ordinary case for comparison.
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

// The program ends while a reply is awaited (a signal handled in the wait's event processing):
// the wait ends there, and a reply that comes later is not taken.
TEST(Transaction, AStopDuringTheWaitEndsItAtOnce) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray&) {
        FakeReply r = FakeReply::ok("5.0");
        // 0.8 s is inside the one-second limit, so without the stop this reply would be accepted.
        // The empty result is thus due to the stop and not to a timeout.
        r.delay = 0.8;
        return std::optional<FakeReply>(r);
    };
    const double before = f.clock.elapsed();
    f.pump.schedule(0.1, [&] { f.link.stopSending(); });
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
    EXPECT_LT(f.clock.elapsed() - before, 0.2); // fake time: no waiting for the late reply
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

// A command that cannot go out must still end with a final status. If Busy stayed, later commands
// would be taken for nested ones and put in the slot.
TEST(Transaction, UnsendableCommandsNeverLeaveBusy) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    // The length byte of a frame is the command length plus 34, and 222 + 34 = 256 no longer fits
    // in a byte. The command is refused as bad data before anything is written.
    EXPECT_EQ(f.link.Comm_Send(QByteArray(222, 'A')), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadData);
    EXPECT_EQ(f.link.Comm_Send(""), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadData);
    EXPECT_TRUE(f.instrument.commands.isEmpty());

    f.tcp.connected = false; // dropped connection
    const double before = f.clock.elapsed();
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
    // The status is that of a timeout, but nothing was sent, so the second for a reply is not
    // waited out.
    EXPECT_LT(f.clock.elapsed() - before, 0.01);

    LinkFixture s;
    s.link.comm.CommType = CommSerial;
    ASSERT_TRUE(s.connect());
    s.serial.failWrites = true;
    s.link.Comm_Send("P1");
    EXPECT_EQ(s.link.Comm_GetStatus(), StatusTimeout);
}

// Replies carry no mark of the command they answer. If P1's late reply were taken for P2's, each
// later command would get the reply of the one before, so after a timeout the link waits for a
// quiet line and drops what arrived.
TEST(Transaction, LateReplyDoesNotShiftLaterReplies) {
    for (auto type : {CommEthernet, CommSerial}) {
        for (bool pause : {false, true}) {
            SCOPED_TRACE(pause ? "after a pause" : "back to back");
            LinkFixture f;
            f.link.comm.CommType = type;
            ASSERT_TRUE(f.connect());
            f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
                FakeReply r = FakeReply::ok("reply-to-" + cmd);
                r.delay = cmd == "P1" ? 1.5 : 0.1; // P1's arrives after its command timed out
                return r;
            };
            EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
            EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
            if (pause) {
                // After the timeout at 1.0 s this wait runs to 2.0 s, past the arrival at 1.5 s.
                // The next command then has to discard a reply already lying in the input, whereas
                // back to back it is still on its way.
                f.pump.waitForEvents(1000); // the late reply lands in the input meanwhile
                ASSERT_FALSE(type == CommEthernet ? f.tcp.inbox.isEmpty()
                                                  : f.serial.inbox.isEmpty());
            }
            const double before = f.clock.elapsed();
            // Eight commands at 0.1 s each outlast the late reply.
            for (int i = 2; i <= 9; ++i)
                EXPECT_EQ(f.link.Comm_Send("P" + QByteArray::number(i)),
                          "reply-to-P" + QByteArray::number(i))
                    << type;
            // The quiet line costs its guard time once, after the timeout only.
            EXPECT_LT(f.clock.elapsed() - before, Link::QuietGuard + 0.5 + 8 * 0.11);
        }
    }
}

// After a timeout the next command waits for silence. A line that never falls silent must not hold
// it back for ever, so that wait has a limit of its own.
TEST(Transaction, WaitForAQuietLineIsBounded) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        if (cmd == "P1") return FakeReply::none();
        return FakeReply::ok("reply-to-" + cmd);
    };
    EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray());
    // Noise every tenth of a second, for ever: the next command still goes out, after the
    // bound, and its reply is taken.
    std::function<void()> noise = [&] {
        f.tcp.inbox += "\x05\x06";
        f.pump.schedule(0.1, noise);
    };
    noise();
    const double before = f.clock.elapsed();
    EXPECT_EQ(f.link.Comm_Send("P2"), QByteArray("reply-to-P2"));
    // The whole duration is the wait for quiet, since P2 is answered without delay. The lower side
    // matters too: the command must not go out early while bytes keep coming.
    EXPECT_NEAR(f.clock.elapsed() - before, Link::QuietLimit, 0.15);
}

TEST(Transaction, LastErrorAndNothingSentOnceSendingStopped) {
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    EXPECT_TRUE(f.link.lastError().text.isEmpty());
    f.instrument.handler = [](const QByteArray& cmd) -> std::optional<FakeReply> {
        if (cmd == "P1") return FakeReply::none();
        return std::nullopt;
    };
    // Taken before the send, so the check below shows that the error is stamped when the timeout
    // is found, about 1000 ms later, and not when the command went out.
    const QDateTime sent = f.clock.now();
    f.link.Comm_Send("P1");
    EXPECT_EQ(f.link.lastError().text, QStringLiteral("Timeout"));
    EXPECT_EQ(f.link.lastError().command, QByteArray("P1"));
    EXPECT_NEAR(double(sent.msecsTo(f.link.lastError().when)), 1000, 20);
    f.link.Comm_Send("Q");
    EXPECT_EQ(f.link.lastError().text, QStringLiteral("Bad Command"));
    f.instrument.replies["P2"] = "5.0";
    f.link.Comm_Send("P2"); // a good transaction leaves the last error as it was
    // The record keeps the latest failure with its command, so it can still be read after later
    // transactions have succeeded; the status cannot serve for that.
    EXPECT_EQ(f.link.lastError().command, QByteArray("Q"));

    f.instrument.commands.clear();
    // Stopping is final for this link: sends end as Lost with nothing written, and a connect fails
    // without opening a socket. The single entry in connects is the one made at the start.
    f.link.stopSending();
    EXPECT_EQ(f.link.Comm_Send("P2"), QByteArray());
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusLost);
    EXPECT_FALSE(f.link.Comm_Connect());
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_TRUE(f.tcp.connects.size() == 1);
}

// P2's reply comes after a byte that could complete P1's frame if that frame, short of its end,
// were still in the receive buffer. The old reply would then pass its checksum and be returned for
// P2.
TEST(Transaction, StrayByteNeverRevivesThePreviousReply) {
    for (auto type : {CommEthernet, CommSerial}) {
        LinkFixture f;
        f.link.comm.CommType = type;
        ASSERT_TRUE(f.connect());
        const QByteArray old = buildReplyFrame('A', "old-data");
        f.instrument.handler = [old](const QByteArray& cmd) -> std::optional<FakeReply> {
            FakeReply r;
            if (cmd == "P1") r.raw = old;
            // A stray byte equal to the old frame's last checksum character, then the reply.
            else
                r.raw = old.right(1) + buildReplyFrame('A', "new");
            return r;
        };
        EXPECT_EQ(f.link.Comm_Send("P1"), QByteArray("old-data"));
        // The stray byte does not begin a frame, so it has to be skipped until the start of the
        // real reply, without failing the transaction.
        EXPECT_EQ(f.link.Comm_Send("P2"), QByteArray("new")) << type;
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
    }
}
