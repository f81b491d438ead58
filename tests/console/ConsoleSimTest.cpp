// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console against the simulator: every kind of value, film and parameter round trips,
// and a deposition seen through the readings.
#include "ScratchDir.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Runs the tamrix-console executable against a simulator in a process of its own and checks exit
// code, stdout and stderr. The fixture starts the simulator on a free loopback port, learns the
// address from the line it announces and hands that address to each console run. Every verb is a
// new console process, so a value written by one run and read by the next must survive outside the
// process that wrote it. Two tests stand apart from the fixture: one selects instruments by USB
// serial number, the other starts the console before there is a simulator to answer it.
struct Outcome {
    // Stays -1 when the run timed out or never started; no test expects that value, so such a run
    // fails its first exit code check.
    int exitCode = -1;
    QString out, err;
};

// Each test gets a fresh simulator through SetUp, so films and parameters written by one test are
// not seen by another. A test that needs other simulator options calls start again.
class ConsoleAgainstSim : public ::testing::Test {
protected:
    void SetUp() override { start({}); }

    // Stops a simulator already running, so it can be called again in the middle of a test; the
    // address may then be a different one. It must return void because of the ASSERT, which leaves
    // this function only.
    void start(QStringList extra) {
        sim.stop();
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The real port is known only from the line that start returns.
        const QString first =
            sim.start(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                                  QStringLiteral("--seconds"), QStringLiteral("120")} +
                      extra);
        const auto m =
            QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString();
        address = QStringLiteral("127.0.0.1:") + m.captured(1);
    }

    // Blocking in waitForFinished is fine here, since the simulator answers from its own process
    // and needs no event loop in the test.
    Outcome console(QStringList args) {
        QProcess p;
        p.start(fakes::executablePath("tamrix-console"),
                QStringList{QStringLiteral("--tcp"), address} + args);
        // False also when the console could not be started, not just after 20 s; both end in the
        // default Outcome with exit code -1.
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished(2000);
            return {};
        }
        return {p.exitCode(), QString::fromLatin1(p.readAllStandardOutput()),
                QString::fromLatin1(p.readAllStandardError())};
    }

    sim::SimProcess sim;
    QString address;
};

// Empty parts are dropped, so the newline at the end adds no line: "a\nb\n" gives 2. A blank line
// in the output would go uncounted too.
QStringList lines(const QString& s) {
    return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(ConsoleAgainstSim, ReadsEveryKindOfValue) {
    Outcome o = console({QStringLiteral("readings")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QStringList r = lines(o.out);
    // One line for each of the six sensors and one for the average. The ASSERT also guards the
    // indexing below.
    ASSERT_EQ(r.size(), 7);
    for (int s = 1; s <= 6; ++s) {
        // Sensor s is on line s - 1, as sensor, frequency, rate and thickness between tabs.
        const QStringList f = r[s - 1].split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0], QString::number(s));
        EXPECT_GT(f[1].toDouble(), 5e6) << "crystal frequency near 6 MHz";
    }
    EXPECT_TRUE(r[6].startsWith(QLatin1String("avg\t")));

    o = console({QStringLiteral("readings"), QStringLiteral("--json")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // Output that is not JSON parses to a null document and ends as an empty array here, so the
    // size check below catches it as well.
    const QJsonArray sensors =
        QJsonDocument::fromJson(o.out.toUtf8()).object()[QStringLiteral("sensors")].toArray();
    ASSERT_EQ(sensors.size(), 6) << o.out.toStdString();
    for (const QJsonValue& v : sensors)
        EXPECT_GT(v.toObject()[QStringLiteral("frequency")].toDouble(), 5e6);

    o = console({QStringLiteral("films")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // Films are numbered 1 to 99, one line each.
    EXPECT_EQ(lines(o.out).size(), 99);
    o = console({QStringLiteral("films"), QStringLiteral("--json")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(o.out.toUtf8()).array().size(), 99);

    o = console({QStringLiteral("shutter")});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out.trimmed(), QStringLiteral("0"));
    o = console({QStringLiteral("send"), QStringLiteral("@"), QStringLiteral("J")});
    // The reply to the second command. value(1) gives an empty string when that line is absent, so
    // the check fails instead of indexing past the end.
    EXPECT_EQ(lines(o.out).value(1).right(1), QStringLiteral("6"));
}

TEST_F(ConsoleAgainstSim, FilmAndParameterGroupsRoundTrip) {
    // The values are chosen to change on the way: "Al 2" comes back in capitals, with the blank as
    // an underscore and padded to eight characters, and tooling 99.6 comes back as 100.
    Outcome o = console({QStringLiteral("write-film"), QStringLiteral("12"), QStringLiteral("Al 2"),
                         QStringLiteral("2.7"), QStringLiteral("99.6"), QStringLiteral("1.08"),
                         QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("90"),
                         QStringLiteral("3")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    o = console({QStringLiteral("film"), QStringLiteral("12")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("12\tAL_2____ 2.700 100 1.080 1.000 0.000 90 3\n"));

    // Eighteen values, spelled as the console prints them, because the comparison below is between
    // strings: "0.50" would not equal "0.5".
    const QStringList values =
        QStringLiteral("0.5 1 0 1 6 90 95 100 105 110 115 5.1 6.2 0 20 0 250 1")
            .split(QLatin1Char(' '));
    o = console(QStringList{QStringLiteral("write-system")} + values);
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    o = console({QStringLiteral("system")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QStringList sys = lines(o.out);
    // Must stop the test on a mismatch, since sys is indexed up to 17 below.
    ASSERT_EQ(sys.size(), 18);
    EXPECT_EQ(sys[0].toStdString(), "Timebase=0.5");
    EXPECT_EQ(sys[14].toStdString(), "Rate Max=20");
    QStringList read;
    // Takes what follows the first equals sign: "Rate Max=20" gives "20".
    for (const QString& l : sys) read << l.section(QLatin1Char('='), 1);
    EXPECT_EQ(read, values);

    // The same values as JSON numbers, under the same names in the same order.
    o = console({QStringLiteral("system"), QStringLiteral("--json")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(o.out.toUtf8()).object();
    ASSERT_EQ(json.size(), 18) << o.out.toStdString();
    // QJsonObject sorts its keys, so the order has to be checked in the raw text. Each quoted name
    // must start after the one before; the first is found at 1, just behind the brace. A missing
    // name gives -1 and fails as well.
    qsizetype at = 0;
    for (int i = 0; i < 18; ++i) {
        const QString name = sys[i].section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(json[name].toDouble(), values[i].toDouble()) << name.toStdString();
        const qsizetype next = o.out.indexOf(QLatin1Char('"') + name + QLatin1String("\":"));
        EXPECT_GT(next, at) << name.toStdString();
        at = next;
    }
    o = console({QStringLiteral("--json"), QStringLiteral("film"), QStringLiteral("12")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // Compared as raw text, which fixes the order of the keys and the shortest form of the
    // numbers: 1.080 in the text output is 1.08 here, and 1.000 is 1.
    EXPECT_EQ(o.out, QStringLiteral("{\"film\":12,\"name\":\"AL_2____\",\"density\":2.7,"
                                    "\"tooling\":100,\"zFactor\":1.08,\"endThickness\":1,"
                                    "\"thicknessSetpoint\":0,\"timeSetpoint\":90,"
                                    "\"sensorAverage\":3}\n"));
}

TEST_F(ConsoleAgainstSim, OpenShutterAndThicknessGrows) {
    // Thickness from the average line, the seventh: "avg", rate, thickness. Missing output turns
    // into 0.
    auto avgThick = [this] {
        const Outcome o = console({QStringLiteral("readings")});
        return lines(o.out).value(6).section(QLatin1Char('\t'), 2).toDouble();
    };
    ASSERT_EQ(console({QStringLiteral("zero")}).exitCode, 0);
    // Read after zeroing and with the shutter not yet opened, so the growth measured later belongs
    // to the open shutter.
    const double before = avgThick();
    ASSERT_EQ(console({QStringLiteral("shutter"), QStringLiteral("1")}).exitCode, 0);
    EXPECT_EQ(console({QStringLiteral("shutter")}).out.trimmed(), QStringLiteral("1"));
    // Gives the simulator real time in which to deposit; without it the two readings could be
    // equal and the strict comparison would fail.
    QThread::msleep(1500);
    EXPECT_GT(avgThick(), before);
    ASSERT_EQ(console({QStringLiteral("shutter"), QStringLiteral("0")}).exitCode, 0);
    ASSERT_EQ(console({QStringLiteral("defaults")}).exitCode, 0);
}

TEST_F(ConsoleAgainstSim, FailingVerbsReportAndExitNonZero) {
    // Code 64 is for a request the console refuses itself: film 100 is past 99, and write-system
    // below gets one value instead of eighteen.
    Outcome o = console({QStringLiteral("film"), QStringLiteral("100")});
    EXPECT_EQ(o.exitCode, 64);
    o = console({QStringLiteral("write-system"), QStringLiteral("1")});
    EXPECT_EQ(o.exitCode, 64);
    // This one does reach the instrument, whose refusal gives code 4 and the status text.
    o = console({QStringLiteral("send"), QStringLiteral("Q")});
    EXPECT_EQ(o.exitCode, 4);
    EXPECT_EQ(o.err.trimmed(), QStringLiteral("Bad Command"));

    // The new simulator counts from the start, so the runs above do not shift which command is
    // dropped. The connect gets its two replies and the film read gets none, hence code 1, as for
    // a timeout.
    start({QStringLiteral("--drop-every"), QStringLiteral("3")}); // "@", "J", then the film read
    o = console({QStringLiteral("film"), QStringLiteral("1")});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err.trimmed(), QStringLiteral("Get Film Error:"));
}

TEST(ConsoleOnUsb, TalksToTheSimulatedInstrumentOfThatSerialNumber) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString socket = dir.path("usb");
    // Two devices on one socket, so that the serial number has to decide which is used. The return
    // value is the announced line, compared whole.
    ASSERT_EQ(sim.start({"--usb", socket, "--usb-device", "TX-A", "--usb-device", "TX-B",
                         "--seconds", "60"}),
              "usb " + socket);
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(fakes::executablePath("tamrix-console"), QStringList{"--usb-sim", socket} + args);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(p.waitForFinished(20000));
        return Outcome{p.exitCode(), QString::fromLatin1(p.readAllStandardOutput()),
                       QString::fromLatin1(p.readAllStandardError())};
    };
    // Lower case on purpose: the serial number matches TX-B whatever the case.
    Outcome o = run({"--usb", "tx-b", "send", "@", "U?"});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, "TAMRIX 4.10\n0\n");
    o = run({"--usb", "TX-C", "send", "@"});
    EXPECT_EQ(o.exitCode, 10);
    // A serial number that is absent fails as a connect does, with code 10, and the message lists
    // the instruments that were found.
    EXPECT_EQ(o.err.trimmed(), "No instrument TX-C on USB (found: TX-A, TX-B).");
    // With the simulator gone the search itself fails, which is told differently from a search
    // that finds other instruments.
    sim.stop();
    o = run({"--usb", "TX-A", "send", "@"});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_TRUE(o.err.contains("Comm_FindUSBTamrix on line 0\nError (48) ")) << o.err.toStdString();
}

// The console started before the instrument waits for it, as the program does while off line.
TEST(ConsoleRetry, WaitsForAnInstrumentSwitchedOnLater) {
    quint16 port = 0;
    {
        QTcpServer probe; // a free loopback port for the simulator to come up on
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    // The probe is closed by now, so connections to its port are refused until the simulator
    // listens there.
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    QProcess console;
    console.start(fakes::executablePath("tamrix-console"),
                  {"--tcp", address, "--retry", "30", "send", "@", "M"});
    ASSERT_TRUE(console.waitForStarted(5000));
    // Long enough for the first attempt to be refused; a console that gave up on it would no
    // longer be running at the check below.
    QThread::sleep(3);
    ASSERT_EQ(console.state(), QProcess::Running);
    sim::SimProcess sim;
    // The simulator must take exactly the port the console is already trying, so port 0 is no use
    // here.
    ASSERT_EQ(sim.start({"--tcp", address, "--seconds", "60"}), QStringLiteral("tcp ") + address);
    if (!console.waitForFinished(20000)) console.kill();
    EXPECT_EQ(console.exitCode(), 0);
    const QStringList out =
        QString::fromLatin1(console.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], QStringLiteral("TAMRIX 4.10"));
    // The whole of stderr: the wait is announced once, however many attempts were refused, and
    // success adds nothing.
    EXPECT_EQ(
        QString::fromLatin1(console.readAllStandardError()),
        QStringLiteral("Connection refused by %1; trying again for up to 30 s.\n").arg(address));
}
