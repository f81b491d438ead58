// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console watch --mqtt against the simulator and a mosquitto broker on 127.0.0.1: the
// broker gets what watch prints, with the link state, and settings that cannot publish stop it
// before anything is sent anywhere.
#include "BrokerProcess.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

// Upper limit in milliseconds for the long waits; a console that ends sooner is not held up by it.
constexpr int BoundMs = 30000;
// Ends in the InstrumentId that settings() writes, rig-7. If the two differ, the subscription
// matches nothing the console publishes.
const QString Root = QStringLiteral("tamrix/rig-7");

// The order of the members matters: broker is built from dir's path, so dir comes first.
// Destruction runs the other way, so the console's process object goes first and the scratch
// folder last.
struct ConsoleOnBroker : ::testing::Test {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker{dir.path(QString())};
    MqttSubscriber sub;
    QProcess console;

    // The subscription stands before a test starts the console, so the first status is seen too.
    // "/#" takes in every topic below Root. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(broker.start());
        ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#")));
    }
    // Ends a console that a failed ASSERT left running; for one that has finished already, kill()
    // does nothing.
    void TearDown() override {
        console.kill();
        console.waitForFinished(3000);
    }
    // A settings file of the program's whose [MQTT] section holds `mqtt` (Enable left out:
    // --mqtt enables).
    QString settings(const QString& name, const QByteArray& mqtt) {
        // The first of two keys of a name counts: `mqtt` before the test's broker and name.
        return dir.write(name, "[CommSettings]\r\nCommType=2\r\n[MQTT]\r\n" + mqtt +
                                   "Port=" + QByteArray::number(broker.port()) +
                                   "\r\nInstrumentId=rig-7\r\n");
    }
    // `address` is the host:port for --tcp, and `watch` holds the options that follow the word
    // watch. An ASSERT that fails in here leaves this function only, not the test that called it.
    void startConsole(const QString& address, const QStringList& watch) {
        console.start(fakes::executablePath("tamrix-console"),
                      QStringList{QStringLiteral("--tcp"), address, QStringLiteral("watch")} +
                          watch);
        ASSERT_TRUE(console.waitForStarted(5000));
    }
};

} // namespace

TEST_F(ConsoleOnBroker, WatchMqttPublishesWhatItPrintsAndTheLinkState) {
    sim::SimProcess sim;
    const QString line = sim.start({"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08"});
    ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
    const QString address = line.section(QLatin1Char(' '), 1);
    startConsole(address, {"--every", "0.25", "--json", "--mqtt", "--settings",
                           settings("lab.ini", "ReadingsHz=0\r\n")});

    const auto on = [&](const char* topic) {
        return sub.on(Root + QLatin1Char('/') + QLatin1String(topic));
    };
    ASSERT_TRUE(sub.waitFor([&] { return on("reading").size() >= 6; }, BoundMs));
    // Off line while it connects, then on line; each names the link.
    for (const auto& m : on("status"))
        EXPECT_EQ(m.json().value("transport").toString(), QStringLiteral("TCP"));
    const QJsonObject status = on("status").last().json();
    EXPECT_TRUE(status.value("online").toBool());
    EXPECT_EQ(status.value("program").toString(), QStringLiteral("running"));
    EXPECT_EQ(status.value("transport").toString(), QStringLiteral("TCP"));
    EXPECT_EQ(status.value("address").toString(), address);
    EXPECT_EQ(status.value("firmware").toString(), QStringLiteral("4.08"));

    ::kill(pid_t(console.processId()), SIGTERM);
    ASSERT_TRUE(console.waitForFinished(BoundMs));
    EXPECT_EQ(console.exitCode(), 0);
    // Stamped like watch's other lines on stderr.
    const QString err = QString::fromLocal8Bit(console.readAllStandardError());
    const QRegularExpression told(
        QStringLiteral(R"((^|\n)\d{4}-\d\d-\d\dT[^\t]+\t\d+\.\d{3}\tbroker: Publishing to )"
                       R"(127\.0\.0\.1:%1\n)")
            .arg(broker.port()));
    EXPECT_TRUE(told.match(err).hasMatch()) << err.toStdString();
    ASSERT_TRUE(sub.sync());

    // Each reading it printed went to the broker, in order, in watch's own JSON with its mode.
    QByteArrayList printed = console.readAllStandardOutput().split('\n');
    printed.removeAll(QByteArray());
    ASSERT_GE(printed.size(), 6);
    QByteArrayList published;
    for (const auto& m : on("reading")) published << m.payload;
    for (QByteArray& p : printed) {
        const qsizetype cut = p.indexOf(",\"sensors\"");
        ASSERT_GT(cut, 0) << p.constData();
        p.insert(cut, ",\"mode\":\"watch\"");
    }
    EXPECT_EQ(published, printed);
    // It said goodbye: the status the broker keeps says so, and no will follows.
    EXPECT_EQ(on("status").last().json().value("program").toString(), QStringLiteral("closed"));
    MqttSubscriber later;
    ASSERT_TRUE(later.start(broker.port(), Root + QStringLiteral("/status")));
    ASSERT_EQ(later.messages().size(), 1);
    EXPECT_TRUE(later.messages()[0].retained);
    EXPECT_EQ(later.messages()[0].json().value("program").toString(), QStringLiteral("closed"));
    // The watch so far stays with the broker too, every reading it printed, as a run's would.
    MqttSubscriber trace;
    ASSERT_TRUE(trace.start(broker.port(), Root + QStringLiteral("/run/trace")));
    ASSERT_EQ(trace.messages().size(), 1);
    EXPECT_TRUE(trace.messages()[0].retained);
    const QJsonArray elapsed = trace.messages()[0].json().value("elapsed").toArray();
    ASSERT_EQ(elapsed.size(), printed.size());
    EXPECT_EQ(elapsed.last().toDouble(),
              QJsonDocument::fromJson(printed.last()).object().value("elapsed").toDouble());
}

// The broker is killed and restarted under a running console, and stderr and stdout are followed
// throughout to see that reading goes on.
TEST_F(ConsoleOnBroker, AGoneBrokerIsToldAndWatchReadsOnUntilItIsBack) {
    sim::SimProcess sim;
    const QString line = sim.start({"--tcp", "127.0.0.1:0"});
    ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
    startConsole(line.section(QLatin1Char(' '), 1), {"--every", "0.25", "--mqtt", "--settings",
                                                     settings("lab.ini", "ReadingsHz=0\r\n")});
    // Reading a QProcess empties its buffer, so both texts are gathered here and the counts below
    // cover the whole run.
    QByteArray out, err;
    // Takes in new output before each check of `done`, so the condition can look at out and err
    // directly.
    const auto outputHas = [&](const std::function<bool()>& done) {
        return sub.waitFor(
            [&] {
                out += console.readAllStandardOutput();
                err += console.readAllStandardError();
                return done();
            },
            BoundMs);
    };
    const QString reading = Root + QStringLiteral("/reading");
    ASSERT_TRUE(outputHas([&] { return !sub.on(reading).isEmpty(); }));

    broker.kill();
    // Lost first; the tries that follow are refused and told no more.
    const QByteArray away = "broker: 127.0.0.1:" + QByteArray::number(broker.port()) +
                            " is not reached: the connection was lost. Trying again.\n";
    ASSERT_TRUE(outputHas([&] { return err.contains(away); })) << err.constData();
    // A baseline taken while the broker is away: with 12 lines printed so far, the next wait is
    // for 16.
    const qsizetype printed = out.count('\n');
    ASSERT_TRUE(outputHas([&] { return out.count('\n') >= printed + 4; }));

    ASSERT_TRUE(broker.restart());
    // sub was connected to the broker that was killed. A new subscriber holds nothing received
    // before the kill, so a reading in it came from the restarted broker.
    MqttSubscriber after;
    ASSERT_TRUE(after.start(broker.port(), reading));
    // Told between readings, so perhaps after the first reading is out again.
    ASSERT_TRUE(outputHas([&] {
        return !after.on(reading).isEmpty() && err.count("broker: Publishing to") >= 2;
    })) << err.constData();
    // The wait above accepts two or more; exactly two means told once at the start and once on the
    // return.
    EXPECT_EQ(err.count("broker: Publishing to"), 2) << err.constData();
    EXPECT_FALSE(err.contains("reading failed")) << err.constData();
}

TEST_F(ConsoleOnBroker, SettingsThatCannotPublishAreToldAndNothingIsSent) {
    QTcpServer instrument; // counts who connects
    ASSERT_TRUE(instrument.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(instrument.serverPort());
    const QString others = dir.write(QStringLiteral("others.pw"), "secret\n");
    QFile::setPermissions(others, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
    // A FIFO would hold the console in its open for good.
    const QString fifo = dir.path(QStringLiteral("fifo.pw"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QStringList watch;
        int exitCode;
        QString said;
    };
    const QList<Case> cases{
        {{"--settings", settings("port.ini", "Port=0\r\n")},
         78,
         "Nothing is published to the MQTT broker: [MQTT] Port is 0; it must be a port number "
         "from 1 to 65535."},
        {{"--settings", settings("host.ini", "Host=broker lab\r\n")},
         78,
         "Nothing is published to the MQTT broker: [MQTT] Host \"broker lab\" is no host name or "
         "address."},
        {{"--settings", settings("password.ini", "Username=lab\r\nPasswordFile=others.pw\r\n")},
         78,
         "the password file \"" + others + "\" can be read by others than its owner"},
        {{"--settings", settings("fifo.ini", "Username=lab\r\nPasswordFile=fifo.pw\r\n")},
         78,
         "the password file \"" + fifo + "\" is no file"},
        {{"--settings", dir.path(QStringLiteral("none.ini"))},
         66,
         "No settings file \"" + dir.path(QStringLiteral("none.ini")) + "\"."},
    };
    for (const Case& c : cases) {
        startConsole(address, QStringList{"--mqtt"} + c.watch);
        ASSERT_TRUE(console.waitForFinished(BoundMs));
        EXPECT_EQ(console.exitCode(), c.exitCode) << c.said.toStdString();
        const QString err = QString::fromLocal8Bit(console.readAllStandardError());
        EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("secret")));
        EXPECT_TRUE(console.readAllStandardOutput().isEmpty());
    }
    instrument.waitForNewConnection(200);
    EXPECT_FALSE(instrument.hasPendingConnections());
    ASSERT_TRUE(sub.sync());
    EXPECT_TRUE(sub.messages().isEmpty());
}
