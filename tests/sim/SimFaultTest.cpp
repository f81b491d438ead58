// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimLinkFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

using namespace tamrix;
using namespace tamrix::sim;

namespace {

using SimFaults = SimLinkFixture;
// Starts the real simulator with fault options and watches how the program's link copes over TCP
// or a pty. Connecting already takes two commands, "@" and "J", so a fault that hits every third
// one strikes the first command a test sends. Expected results are the link's status and reply,
// and in two tests the lines of the simulator's log. Some tests also switch faults or pull the pty
// while the simulator runs, by writing lines to its standard input and reading its answer.
class SimGarbage : public SimLinkFixture, public ::testing::WithParamInterface<SimTransport> {};

} // namespace

TEST_F(SimFaults, DropEveryNthCommandTimesOutAndIsLogged) {
    const QString log = dir.filePath("sim.log");
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--drop-every", "3", "--log", log}));
    ASSERT_TRUE(connect()); // commands 1 and 2
    // The third command of the connection. The repeat is the fourth and gets through, and P2 is
    // the sixth, dropped again.
    EXPECT_EQ(send("P1").status, StatusTimeout);
    EXPECT_EQ(send("P1").status, StatusOk);
    EXPECT_EQ(send(QByteArray("A\x93?")).status, StatusOk);
    EXPECT_EQ(send("P2").status, StatusTimeout);
    EXPECT_EQ(send("X").status, StatusBadCommand);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArrayList> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        QByteArrayList fields = line.split('\t');
        // The time differs from run to run, so only its length is checked before it is taken off.
        EXPECT_EQ(fields.size() >= 3 ? fields[0].size() : 0, 23) << "time: " << line.constData();
        fields.removeFirst();
        lines << fields;
    }
    // The two commands of the connect come first. A dropped command has "-" for its status, and a
    // byte outside ASCII is logged as an escape, here the text \x93.
    const QList<QByteArrayList> expected = {{"@", "A"},  {"J", "A"},       {"P1", "-", "dropped"},
                                            {"P1", "A"}, {"A\\x93?", "A"}, {"P2", "-", "dropped"},
                                            {"X", "C"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(SimFaults, CorruptEveryNthReplyIsAChecksumError) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--corrupt-every", "3"}));
    ASSERT_TRUE(connect());
    // Kept for comparison: a spoilt reply is an error of that one command and must not change
    // whether the link counts as online.
    const bool online = link.Comm_IsOnline();
    // Reply 3, after the two of the connect. Replies 4 and 5 are whole, and the second J below is
    // reply 6.
    EXPECT_EQ(send("U?").status, StatusChecksum);
    EXPECT_EQ(link.Comm_IsOnline(), online);
    EXPECT_EQ(send("U?").status, StatusOk);
    EXPECT_EQ(send("J").status, StatusOk);
    EXPECT_EQ(send("J").status, StatusChecksum);
}

TEST_P(SimGarbage, NoiseBeforeTheReply) {
    ASSERT_TRUE(startSim(GetParam(), {"--garbage-every", "3"}));
    ASSERT_TRUE(connect());
    // Noise before the sync character only lengthens the received text, byte by byte as well
    // as in one chunk.
    const Answer a = send("J");
    EXPECT_EQ(a.status, StatusOk);
    EXPECT_EQ(a.reply, "6");
    EXPECT_EQ(send("J").reply, "6") << "the next reply is clean";
}

// Runs the noise test once per transport, with Tcp or Pty at the end of its name.
INSTANTIATE_TEST_SUITE_P(Transports, SimGarbage,
                         ::testing::Values(SimTransport::Tcp, SimTransport::Pty), transportName);

TEST_F(SimFaults, DelayBeyondTheReplyLimitLosesTheInstrument) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--delay-ms", "1300"}));
    EXPECT_FALSE(connect());
    EXPECT_EQ(link.Comm_GetStatus(), StatusLost);
    // One message in all: the failed connect must not bring up a second dialog.
    EXPECT_EQ(dialogs.texts(), QStringList{"Instrument not found."});
}

TEST_F(SimFaults, DelayWithinTheReplyLimitIsJustSlow) {
    ASSERT_TRUE(startSim(SimTransport::Pty, {"--delay-ms", "150"}));
    ASSERT_TRUE(connect());
    EXPECT_EQ(send("J").reply, "6");
    EXPECT_EQ(link.Comm_GetStatus(), StatusOk);
}

TEST_F(SimFaults, DisconnectAfterNRepliesThenServesTheReconnect) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--disconnect-after", "3"}));
    ASSERT_TRUE(connect());
    // The third reply still arrives whole; the connection is closed after it.
    EXPECT_EQ(send("U?").status, StatusOk);
    // The link learns of the close through the event loop, so it is run in short steps until that
    // happens, for 3 s at most.
    const QDeadlineTimer deadline(3000);
    while (tcp.isConnected() && !deadline.hasExpired()) settle(20);
    ASSERT_FALSE(tcp.isConnected()) << "the simulator closed the connection";
    EXPECT_EQ(send("U?").status, StatusTimeout);
    ASSERT_TRUE(connect()) << "a new client is served";
    EXPECT_EQ(send("U?").reply, "0");
}

TEST_F(SimFaults, SlowBaudRateDelaysLongRepliesPastTheLimit) {
    // 300 baud: 30 bytes a second. The 16-byte identification takes about half a second, a
    // film (46 bytes) about one and a half.
    ASSERT_TRUE(startSim(SimTransport::Pty, {"--baud", "300"}));
    ASSERT_TRUE(connect());
    EXPECT_EQ(link.Comm_GetVersion(), "4.10");
    // 46 bytes at 30 a second take 1.53 s, and the 1.3 s delay in the test above is already too
    // long.
    EXPECT_EQ(send("A1?").status, StatusTimeout);
}

// A fault ends (and starts again) when the control line says so, on the same connection; the
// log gives each reply's data, so every value the instrument sent can be told.
TEST_F(SimFaults, ControlLinesSwitchFaultsOffAndOnAndTheLogNamesTheReplies) {
    const QString log = dir.filePath("sim.log");
    // With every command dropped no connect could succeed, so the faults have to be off before it.
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--control", "--drop-every", "1", "--corrupt-every",
                                             "1", "--log", log, "--log-replies"}));
    // The simulator answers each control line. Waiting for the answer makes sure the switch is
    // done before the next command goes out.
    const auto control = [this](const char* line) {
        sim.process().write(QByteArray(line) + '\n');
        return sim.readLine();
    };
    EXPECT_EQ(control("faults off"), "faults off");
    ASSERT_TRUE(connect());
    EXPECT_EQ(send("J").reply, "6");
    EXPECT_EQ(control("faults on"), "faults on");
    EXPECT_EQ(send("J").status, StatusTimeout);
    EXPECT_EQ(control("faults off"), "faults off");
    // The late reply the link waits out is none: the dropped command never had one.
    EXPECT_EQ(send("U?").reply, "0");
    EXPECT_EQ(control("frobnicate"), "error frobnicate");
    EXPECT_EQ(control("hangup"), "error hangup") << "there is no pty to hang up";
    // The simulator now reads the end of its input. The wait gives it time to act on that before
    // its state is checked.
    sim.process().closeWriteChannel();
    settle(100);
    EXPECT_EQ(sim.process().state(), QProcess::Running) << "the end of the control is not its";
    EXPECT_EQ(send("J").reply, "6");

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArrayList> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) lines << line.split('\t').mid(1);
    // With replies logged, a line holds the command, status, fault and data, the last two empty
    // when there is nothing to tell. The first two lines come from the connect, and the only
    // dropped J is the one sent between "faults on" and "faults off".
    const QList<QByteArrayList> expected = {
        {"@", "A", "", "TAMRIX 4.10"}, {"J", "A", "", "6"},  {"J", "A", "", "6"},
        {"J", "-", "dropped", ""},     {"U?", "A", "", "0"}, {"J", "A", "", "6"}};

    EXPECT_EQ(lines, expected);
}

// "hangup" takes the pty away as a pulled serial adapter would; "plug" brings a new one at the
// same path, which the link opens again.
TEST_F(SimFaults, ControlLinesHangUpThePtyAndPlugItInAgain) {
    ASSERT_TRUE(startSim(SimTransport::Pty, {"--control"}));
    ASSERT_TRUE(connect());
    sim.process().write("hangup\n");
    EXPECT_EQ(sim.readLine(), "hangup");
    EXPECT_FALSE(QFileInfo::exists(ptyPath));
    // As with the closed TCP connection, the port notices the loss only while events are handled.
    const QDeadlineTimer deadline(3000);
    while (serial.isOpen() && !deadline.hasExpired()) settle(20);
    EXPECT_FALSE(serial.isOpen()) << "the client sees the hang-up";
    EXPECT_EQ(send("J").status, StatusTimeout);
    EXPECT_FALSE(connect());

    sim.process().write("plug\n");
    // The same line as at the start, with the same path, so the link needs no new settings to
    // connect again.
    EXPECT_EQ(sim.readLine(), "pty " + ptyPath);
    ASSERT_TRUE(connect());
    EXPECT_EQ(send("J").reply, "6");
}
