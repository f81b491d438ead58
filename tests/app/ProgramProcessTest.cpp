// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm as a process, copied into a scratch folder with its own Monitor.ini, against the
// simulator: asked by a signal to end, it closes as File, Exit does, also in the middle of its
// start-up, and sends nothing after that.
#include "ScratchDir.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

constexpr int BoundMs = 15000;

class ProgramProcess : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_comm.state() != QProcess::NotRunning) {
            m_comm.kill();
            m_comm.waitForFinished(3000);
        }
        m_sim.stop();
    }

    // The simulator on a free loopback port, logging every command it receives.
    void startSim(const QStringList& extra = {}) {
        const QString first = m_sim.start(
            QStringList{"--tcp", "127.0.0.1:0", "--seconds", "60", "--log", m_dir.path("sim.log")} +
            extra);
        const auto m =
            QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString();
        m_port = m.captured(1);
    }

    // The program with a Monitor.ini beside it that points at the simulator.
    void startProgram(const QByteArray& extraSettings = {}) {
        const QString exe = m_dir.path("tamrix-comm");
        ASSERT_TRUE(QFile::copy(fakes::executablePath("tamrix-comm"), exe));
        m_dir.write(QStringLiteral("Monitor.ini"),
                    "[View]\r\nDisplay=1\r\n[CommSettings]\r\nCommType=2\r\n"
                    "EAddress=127.0.0.1\r\nEPort=" +
                        m_port.toLatin1() + "\r\n" + extraSettings);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_comm.setProcessEnvironment(env);
        m_comm.start(exe, {});
        ASSERT_TRUE(m_comm.waitForStarted(5000));
    }

    // The commands the simulator received, in order.
    QByteArrayList received() const {
        QByteArrayList out;
        for (const QByteArray& line : m_dir.read(QStringLiteral("sim.log")).split('\n'))
            if (const QByteArrayList f = line.split('\t'); f.size() >= 2) out << f[1];
        return out;
    }

    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < BoundMs) QThread::msleep(5);
        return done();
    }

    // Sends the signal and waits for the program to end by itself; true when it did, with
    // exit code 0.
    bool endWith(int signal) {
        ::kill(pid_t(m_comm.processId()), signal);
        if (!m_comm.waitForFinished(BoundMs)) return false;
        return m_comm.exitStatus() == QProcess::NormalExit && m_comm.exitCode() == 0;
    }

    QByteArray settings() const { return m_dir.read(QStringLiteral("Monitor.ini")); }

    fakes::ScratchDir m_dir;
    sim::SimProcess m_sim;
    QProcess m_comm;
    QString m_port;
};

int filmReads(const QByteArrayList& commands) {
    int n = 0;
    for (const QByteArray& c : commands) n += c.startsWith('A') && c.endsWith('?');
    return n;
}

} // namespace

TEST_F(ProgramProcess, EachSignalToEndSavesTheSettings) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TearDown();
        m_dir.write(QStringLiteral("sim.log"), "");
        QFile::remove(m_dir.path("tamrix-comm"));
        startSim();
        // The simulator's time base is 0.25; the file still has the default 2,5.
        startProgram("[System]\r\nTimebase=2,5\r\n");
        ASSERT_TRUE(waitFor([this] { return received().contains("C?"); }));
        EXPECT_TRUE(endWith(signal));
        EXPECT_TRUE(settings().contains("\r\nTimebase=.25\r\n")) << settings().constData();
    }
}

TEST_F(ProgramProcess, SignalDuringTheConnectEndsTheProgramWithNothingSentAfterIt) {
    startSim({"--delay-ms", "1500"});
    startProgram();
    ASSERT_TRUE(waitFor([this] { return received().contains("@"); }));
    EXPECT_TRUE(endWith(SIGTERM));
    QThread::msleep(300); // anything still on its way would be logged by now
    EXPECT_EQ(received(), QByteArrayList{"@"});
    EXPECT_TRUE(settings().contains("\r\nAutoReconnect=1\r\n")) << settings().constData();
}

TEST_F(ProgramProcess, SignalDuringTheFilmListEndsTheProgramWithNothingSentAfterIt) {
    startSim({"--delay-ms", "30"}); // firmware 4.10: 99 films to read, 3 s of them
    startProgram();
    ASSERT_TRUE(waitFor([this] { return filmReads(received()) >= 3; }));
    EXPECT_TRUE(endWith(SIGTERM));
    QThread::msleep(300);
    const QByteArrayList sent = received();
    EXPECT_LT(filmReads(sent), 99);
    EXPECT_FALSE(sent.contains("B?"));
    EXPECT_FALSE(sent.contains("C?"));
    EXPECT_TRUE(sent.last().startsWith('A'));
}

// USB and publishing open their libraries when first used: polling over TCP maps neither.
TEST_F(ProgramProcess, PollingOverTcpMapsNeitherTheUsbNorTheMqttLibrary) {
    startSim();
    startProgram();
    ASSERT_TRUE(waitFor([this] { return received().contains("P1"); }));
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_comm.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Widgets")); // the right process's map
    EXPECT_FALSE(mapped.contains("libusb-1.0"));
    EXPECT_FALSE(mapped.contains("libmosquitto"));
    EXPECT_TRUE(endWith(SIGTERM));
}

// With no [ErrorLog] File the report goes to the per-user data folder that main() names,
// $XDG_DATA_HOME/tamrix-comm, made for it; the program's folder stays as it was.
TEST_F(ProgramProcess, TheDefaultErrorLogIsInTheDataFolderNamedTamrixComm) {
    const QString exe = m_dir.path("tamrix-comm");
    ASSERT_TRUE(QFile::copy(fakes::executablePath("tamrix-comm"), exe));
    // USB over a simulator socket that is not there: the search fails and is reported.
    m_dir.write(QStringLiteral("Monitor.ini"),
                "[CommSettings]\r\nCommType=1\r\nUSBSimSocket=usb\r\n"
                "EAddress=127.0.0.1\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path("data"));
    m_comm.setProcessEnvironment(env);
    m_comm.start(exe, {});
    ASSERT_TRUE(m_comm.waitForStarted(5000));
    const QString log = m_dir.path("data/tamrix-comm/ERRORS.TXT");
    ASSERT_TRUE(waitFor([&log] { return QFile::exists(log); }));
    EXPECT_TRUE(waitFor([this] {
        return m_dir.read("data/tamrix-comm/ERRORS.TXT").contains("Comm_FindUSBTamrix");
    }));
    EXPECT_FALSE(m_dir.exists("ERRORS.TXT"));
}
