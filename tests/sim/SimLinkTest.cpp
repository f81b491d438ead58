// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilmChar.h"
#include "SimLinkFixture.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace tamrix;
using namespace tamrix::sim;

namespace {

// Runs the simulator as its own process and talks to it through the program's link, as in real
// use. The parameterized tests send the whole command set and write films and groups over both TCP
// and a pty. The ones after them use a single transport, to watch the deposition in real time and
// to see that the simulator tidies up when it is ended. A test first starts the simulator, which
// also points the link at it, and then connects; only after that can commands be sent.
class SimOverLink : public SimLinkFixture, public ::testing::WithParamInterface<SimTransport> {};

} // namespace

TEST_P(SimOverLink, EveryCommandAnswered) {
    ASSERT_TRUE(startSim(GetParam()));
    ASSERT_TRUE(connect());
    EXPECT_EQ(link.Comm_GetVersion(), "4.10");
    EXPECT_EQ(link.Comm_GetFilmCount(), 99);
    EXPECT_EQ(link.Comm_GetSensorCount(), 6);

    struct Case {
        QByteArray command;
        qint16 status;
        const char* reply;
    };
    std::vector<Case> cases;
    // Three readings for six sensors make 18 cases, all sent before U1 so that the shutter is
    // still closed.
    for (int s = 1; s <= 6; ++s) {
        const QByteArray n = QByteArray::number(s);
        cases.push_back({"P" + n, StatusOk, "^\\d{7}\\.\\d$"});
        cases.push_back({"L" + n, StatusOk, "^\\d+\\.\\d\\d$"});
        cases.push_back({"N" + n, StatusOk, "^\\d+\\.\\d{3}$"});
    }
    const Case rest[] = {
        {"@", StatusOk, "^TAMRIX 4\\.10$"},
        {"J", StatusOk, "6$"},
        {"M", StatusOk, "^\\d+\\.\\d\\d$"},
        {"O", StatusOk, "^\\d+\\.\\d{3}$"},
        {"A1?", StatusOk, "^FILM_1__ 1\\.000 100 1\\.000 1\\.000 0\\.000 0 63$"},
        {"A" + filmChar(99) + "?", StatusOk, "^FILM_99_ 1\\.000 100 "},
        {"D12", StatusOk, "^$"},
        {"B?", StatusOk, "^0\\.25 0 1 0 4 100 100 100 100 100 100$"},
        {"C?", StatusOk, "^5 6 0 10 0 100 0$"},
        {"U?", StatusOk, "^0$"},
        {"U1", StatusOk, "^$"},
        {"U0", StatusOk, "^$"},
        {"S", StatusOk, "^$"},
        {"T", StatusOk, "^$"},
        {"Z", StatusOk, "^$"},
        {"X", StatusBadCommand, "^$"},
        {"P7", StatusBadData, "^$"},
        {"D100", StatusBadData, "^$"},
        {"B1 2 ", StatusBadData, "^$"},
    };
    cases.insert(cases.end(), std::begin(rest), std::end(rest));
    // Besides the status, refused commands must leave the reply empty, so no data of an earlier
    // answer may show through.
    for (const Case& c : cases) {
        const Answer a = send(c.command);
        EXPECT_EQ(a.status, c.status) << c.command.constData();
        EXPECT_TRUE(QRegularExpression(c.reply).match(QString::fromLatin1(a.reply)).hasMatch())
            << c.command.constData() << " answered " << a.reply.constData();
    }
}

TEST_P(SimOverLink, FilmAndGroupWritesReadBackUnchanged) {
    ASSERT_TRUE(startSim(GetParam()));
    ASSERT_TRUE(connect());
    // Written with the decimals the instrument itself uses; otherwise rounding would make the text
    // read back differ.
    const QByteArray film = "AL_2____ 2.700 100 1.080 1.000 0.000 90.5 3";
    for (int n : {12, 99}) {
        EXPECT_EQ(send("A" + filmChar(n) + film).status, StatusOk);
        EXPECT_EQ(send("A" + filmChar(n) + "?").reply, film) << n;
    }
    EXPECT_EQ(send("B0.5 1 0 1 8 90 91 92 93 94 95.5 ").status, StatusOk);
    EXPECT_EQ(send("B?").reply, "0.5 1 0 1 8 90 91 92 93 94 95.5");
    EXPECT_EQ(send("C0 0 0 0 0 0 0 ").status, StatusOk);
    EXPECT_EQ(send("C?").reply, "0 0 0 0 0 0 0");
}

// Each test of the class above runs twice, once over TCP and once over a pty.
INSTANTIATE_TEST_SUITE_P(Transports, SimOverLink,
                         ::testing::Values(SimTransport::Tcp, SimTransport::Pty), transportName);

using SimLive = SimLinkFixture;

TEST_F(SimLive, PhysicsFollowsTheShutter) {
    ASSERT_TRUE(startSim(SimTransport::Tcp));
    ASSERT_TRUE(connect());
    auto reading = [this] {
        // Values in braces are evaluated from left to right, so the four commands go out in this
        // order, one after the other.
        return std::array<double, 4>{send("P1").reply.toDouble(), send("L1").reply.toDouble(),
                                     send("N1").reply.toDouble(), send("O").reply.toDouble()};
    };
    const auto closed = reading();
    settle(600);
    // Compared exactly: the replies are rounded texts, and an unchanged state gives the same ones.
    EXPECT_EQ(reading(), closed) << "nothing moves with the shutter closed";

    ASSERT_EQ(send("U1").status, StatusOk);
    // This is real time. It must be long enough for the thickness to grow by 0.001, the smallest
    // step a reply can show.
    settle(1500);
    const auto open = reading();
    EXPECT_LT(open[0], closed[0]) << "frequency falls";
    EXPECT_GT(open[1], 0) << "rate";
    EXPECT_GT(open[2], closed[2]) << "thickness grows";
    EXPECT_GT(open[3], closed[3]) << "average thickness grows";
    EXPECT_EQ(send("U?").reply, "1");

    ASSERT_EQ(send("U0").status, StatusOk);
    EXPECT_EQ(send("U?").reply, "0");
    // Long enough for the rate to drop visibly; the check only asks that it is lower than with the
    // shutter open, not that it is zero.
    settle(2500);
    EXPECT_LT(send("L1").reply.toDouble(), open[1]) << "the rate dies away";
}

TEST_F(SimLive, PtySymlinkGoesAwayWhenTerminated) {
    ASSERT_TRUE(startSim(SimTransport::Pty));
    EXPECT_TRUE(QFileInfo(ptyPath).isSymLink());
    ASSERT_TRUE(connect());
    EXPECT_TRUE(sim.stop()) << "SIGTERM ends it";
    // A process that a signal simply kills is reported as crashed. A normal exit with code 0 means
    // that the simulator caught SIGTERM and ended by itself.
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
    // Both checks are needed: exists() follows the link and is also false when the link is still
    // there but its pty is gone.
    EXPECT_FALSE(QFileInfo(ptyPath).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(ptyPath));
}
