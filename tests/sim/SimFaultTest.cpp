// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimLinkFixture.h"

#include <QDeadlineTimer>
#include <QFile>

using namespace tamrix;
using namespace tamrix::sim;

namespace {

using SimFaults = SimLinkFixture;
class SimGarbage : public SimLinkFixture, public ::testing::WithParamInterface<SimTransport> {};

} // namespace

TEST_F(SimFaults, DropEveryNthCommandTimesOutAndIsLogged) {
    const QString log = dir.filePath("sim.log");
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--drop-every", "3", "--log", log}));
    ASSERT_TRUE(connect()); // commands 1 and 2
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
        EXPECT_EQ(fields.size() >= 3 ? fields[0].size() : 0, 23) << "time: " << line.constData();
        fields.removeFirst();
        lines << fields;
    }
    const QList<QByteArrayList> expected = {{"@", "A"},  {"J", "A"},       {"P1", "-", "dropped"},
                                            {"P1", "A"}, {"A\\x93?", "A"}, {"P2", "-", "dropped"},
                                            {"X", "C"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(SimFaults, CorruptEveryNthReplyIsAChecksumError) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--corrupt-every", "3"}));
    ASSERT_TRUE(connect());
    const bool online = link.Comm_IsOnline();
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

INSTANTIATE_TEST_SUITE_P(Transports, SimGarbage,
                         ::testing::Values(SimTransport::Tcp, SimTransport::Pty), transportName);

TEST_F(SimFaults, DelayBeyondTheReplyLimitLosesTheInstrument) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--delay-ms", "1300"}));
    EXPECT_FALSE(connect());
    EXPECT_EQ(link.Comm_GetStatus(), StatusLost);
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
    EXPECT_EQ(send("U?").status, StatusOk);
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
    EXPECT_EQ(send("A1?").status, StatusTimeout);
}
