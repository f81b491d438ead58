// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm as a process, with its own settings file, against the simulator and a mosquitto
// broker on 127.0.0.1: readings at the set rate, and the will once it is killed.
#include "BrokerProcess.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include <QDateTime>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

// Runs tamrix-comm as a separate process between a simulator on TCP and a local broker, and judges
// it by what a subscriber receives. Broker and subscription are up before the program starts, so
// its first messages are not missed. Readings are counted over ten seconds of their own time
// stamps; then SIGKILL ends the process with no chance to sign off, and the broker has to publish
// the will. A second subscriber checks that the broker kept it.
constexpr int BoundMs = 30000;
// Must agree with the InstrumentId in the settings file below.
const QString Root = QStringLiteral("tamrix/bay-3");

} // namespace

TEST(ProgramProcessOnBroker, ReadingsComeAtTheSetRateAndAKilledProgramShowsGone) {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker(dir.path(QString()));
    ASSERT_TRUE(broker.start());
    MqttSubscriber sub;
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#")));
    sim::SimProcess sim;
    // Port 0 lets the system choose a free port; the simulator's line tells which, and the part
    // after its last colon goes into EPort.
    const QString line =
        sim.start({"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08", "--seconds", "120"});
    ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();

    const QString ini =
        dir.write(QStringLiteral("lab.ini"),
                  "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
                      line.section(':', -1).toLatin1() +
                      "\r\n[MQTT]\r\nEnable=1\r\nPort=" + QByteArray::number(broker.port()) +
                      "\r\nInstrumentId=bay-3\r\nReadingsHz=2\r\n");
    const QString exe = dir.path(QStringLiteral("tamrix-comm"));
    // QFile::copy takes the permissions along, so the copy can be run.
    ASSERT_TRUE(QFile::copy(fakes::executablePath("tamrix-comm"), exe));
    QProcess comm;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    comm.setProcessEnvironment(env);
    comm.start(exe, {QStringLiteral("--settings"), ini});
    ASSERT_TRUE(comm.waitForStarted(5000));
    // A failed ASSERT leaves the test at once; this still ends the process. Declared after comm,
    // it is destroyed before it.
    struct Stop {
        QProcess& p;
        ~Stop() {
            p.kill();
            p.waitForFinished(3000);
        }
    } stop{comm};

    const auto readings = [&] { return sub.on(Root + QStringLiteral("/reading")); };
    ASSERT_TRUE(sub.waitFor([&] { return readings().size() >= 12; }, BoundMs));
    // Counted by their own time stamps: ten seconds of readings at 2 Hz, the cycle filing four.
    const QList<MqttSubscriber::Message> got = readings();
    const QDateTime first =
        QDateTime::fromString(got[1].json().value("time").toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(first.isValid());
    // Once a reading lies beyond the window, the window itself is complete.
    ASSERT_TRUE(sub.waitFor(
        [&] {
            return QDateTime::fromString(readings().last().json().value("time").toString(),
                                         Qt::ISODateWithMs) > first.addSecs(10);
        },
        BoundMs));
    // The window includes its start but not its end, so an exact 2 Hz gives 20; 16 to 22 leaves
    // room for jitter.
    int inWindow = 0;
    for (const auto& m : readings()) {
        const QDateTime t =
            QDateTime::fromString(m.json().value("time").toString(), Qt::ISODateWithMs);
        inWindow += t >= first && t < first.addSecs(10);
    }
    EXPECT_GE(inWindow, 16);
    EXPECT_LE(inWindow, 22);
    EXPECT_EQ(readings().last().json().value("mode").toString(), QStringLiteral("ready"));
    // Outside a run there is no elapsed time.
    EXPECT_EQ(readings().last().json().value("elapsed").toDouble(), 0);

    const auto status = [&] { return sub.on(Root + QStringLiteral("/status")); };
    ASSERT_FALSE(status().isEmpty());
    EXPECT_TRUE(status().last().json().value("online").toBool());

    ::kill(pid_t(comm.processId()), SIGKILL);
    ASSERT_TRUE(comm.waitForFinished(5000));
    ASSERT_TRUE(sub.waitFor(
        [&] {
            return status().last().json().value("program").toString() == QStringLiteral("gone");
        },
        BoundMs));
    // The broker sends the will as it was handed over at connecting, so its transport was filled
    // in before the kill.
    const QJsonObject will = status().last().json();
    EXPECT_FALSE(will.value("online").toBool());
    EXPECT_EQ(will.value("transport").toString(), QStringLiteral("TCP"));

    // A dashboard that looks now is told the same by the broker.
    MqttSubscriber later;
    ASSERT_TRUE(later.start(broker.port(), Root + QStringLiteral("/status")));
    // A broker retains one message per topic, so the earlier statuses do not come.
    ASSERT_EQ(later.messages().size(), 1);
    EXPECT_TRUE(later.messages()[0].retained);
    EXPECT_EQ(later.messages()[0].json().value("program").toString(), QStringLiteral("gone"));
}
