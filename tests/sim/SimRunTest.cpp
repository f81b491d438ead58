// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimLinkFixture.h"

#include "link/Checksum.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

using namespace tamrix;
using namespace tamrix::sim;

namespace {
using SimRun = SimLinkFixture;
} // namespace

TEST_F(SimRun, StateFileKeepsWritesAcrossRestarts) {
    const QString state = dir.filePath("state.json");
    {
        QFile damaged(state);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{ half a file");
    }
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--state", state}));
    ASSERT_TRUE(connect());
    EXPECT_EQ(send("B?").reply, "0.25 0 1 0 4 100 100 100 100 100 100");
    EXPECT_EQ(send("A5SIO2____ 2.648 87 1.000 12.500 11.250 90 63").status, StatusOk);
    EXPECT_EQ(send("B0.5 1 0 1 8 90 91 92 93 94 95.5 ").status, StatusOk);
    ASSERT_TRUE(sim.stop());
    const QString complaint = QString::fromLocal8Bit(sim.process().readAllStandardError());
    EXPECT_TRUE(complaint.contains("state file " + state + " cannot be used"))
        << complaint.toStdString();
    EXPECT_TRUE(QFile::exists(state + ".damaged"));

    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--state", state}));
    ASSERT_TRUE(connect());
    EXPECT_EQ(send("A5?").reply, "SIO2____ 2.648 87 1.000 12.500 11.250 90 63");
    EXPECT_EQ(send("B?").reply, "0.5 1 0 1 8 90 91 92 93 94 95.5");
    EXPECT_TRUE(sim.process().readAllStandardError().isEmpty());
}

TEST_F(SimRun, EndsAfterTheGivenSeconds) {
    ASSERT_TRUE(startSim(SimTransport::Pty, {"--seconds", "0.3"}));
    ASSERT_TRUE(sim.waitForExit(10000));
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(ptyPath));
}

TEST_F(SimRun, RefusesAnAddressThatIsNotLoopback) {
    EXPECT_TRUE(sim.start({"--tcp", "0.0.0.0:0"}).isEmpty());
    ASSERT_TRUE(sim.waitForExit(10000));
    EXPECT_NE(sim.process().exitCode(), 0);
    EXPECT_TRUE(sim.process().readAllStandardError().contains("not a loopback address"));
}

namespace {

// Resident memory of a process in KiB, from /proc.
qint64 residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

TEST_F(SimRun, ClientThatNeverReadsDoesNotGrowTheSimulator) {
    // Unbounded, the simulator grows by over 100 MB in these 3 s.
    qint64 limitKiB = 16 * 1024;
#if defined(__SANITIZE_ADDRESS__)
    // ASan holds freed memory back (up to 256 MB) to catch late uses, which would pass for
    // growth: a small hold leaves what the simulator keeps and ASan's own bookkeeping of it.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=1");
    limitKiB = 64 * 1024;
#endif
    ASSERT_TRUE(startSim(SimTransport::Tcp));
    const qint64 pid = sim.process().processId();
    const qint64 before = residentKiB(pid);
    ASSERT_GT(before, 0);
    // Commands as fast as the line takes them, and not one reply read: unbounded, the replies
    // would pile up in the simulator at tens of MB a second.
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), link.comm.EPort.toUShort());
    ASSERT_TRUE(client.waitForConnected(2000));
    client.setReadBufferSize(1); // what arrives stays in the kernel, as with a client that hangs
    const QByteArray frame = buildCommandFrame("P1");
    QByteArray burst;
    for (int i = 0; i < 10000; ++i) burst += frame;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
        if (client.bytesToWrite() < 4 * burst.size()) client.write(burst);
        client.waitForBytesWritten(50);
    }
    const qint64 grown = residentKiB(pid) - before;
    EXPECT_LT(grown, limitKiB) << "the simulator grew by " << grown << " KiB";
    client.abort();
}
