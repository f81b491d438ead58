// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it, against the simulator and a mosquitto broker on 127.0.0.1:
// a run appears on the broker as docs/publishing.md documents it, and the program goes on the same
// whether the broker is there or gone.
#include "BrokerProcess.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "monitor/core/History.h"
#include "monitor/frmMain.h"
#include "publish/widgets/frmMqtt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

// Runs the whole program inside the test process, against a simulator and a mosquitto broker, and
// checks what a subscriber receives. The fixture owns these parts; a test starts the broker, then
// the subscriber if it listens, then the program, since startProgram writes the broker's port into
// the settings file and early messages should not be missed. on() and story() turn the received
// messages into JSON lists and a folded sequence of steps. Waiting goes through sub.waitFor, while
// the program goes on working; BoundMs is its longest time, not a fixed delay.
constexpr int BoundMs = 20000;
// Must agree with the InstrumentId that startProgram sets and with the examples in the
// documentation, which are found by this text.
const QString Root = QStringLiteral("tamrix/bay-3");

// CPU seconds this process has used.
double cpuSeconds() {
    // RUSAGE_SELF counts all threads of this process but no child processes, so the broker's own
    // work is not in the figure.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Seconds and microseconds are summed apart and need no carry: 1 s 600000 us of user time and
    // 0 s 700000 us of system time give 1 + 1.3 = 2.3.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The documented example of each topic: its lines "    tamrix/bay-3/TOPIC {...}", in order.
QMap<QString, QList<QJsonObject>> documentedExamples() {
    // The macro must be a string literal for QStringLiteral to take it. If the file cannot be
    // opened the map stays empty, and the comparison of its keys in the test fails too.
    QFile f(QStringLiteral(TAMRIX_PUBLISHING_DOC));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << TAMRIX_PUBLISHING_DOC;
    QMap<QString, QList<QJsonObject>> out;
    const QByteArray lead = "    " + Root.toUtf8() + '/';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith(lead)) continue;
        // The topic ends at the first blank after the lead, so "run/trace {...}" splits into
        // "run/trace" and its JSON. Without a blank this is -1 and the whole line goes to the
        // parser, which reports it.
        const qsizetype blank = line.indexOf(' ', lead.size());
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(line.mid(blank + 1), &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << line.constData();
        // Examples of one topic keep their order in the document: for "run" the start event is [0]
        // and the end event [1].
        out[QString::fromUtf8(line.mid(lead.size(), blank - lead.size()))] << d.object();
    }
    return out;
}

// Where `got` differs from the documented `shown` in its keys or the kinds of their values
// (an array by its first element; null, for "none yet", stands for any kind).
void shapeDifferences(const QJsonValue& shown, const QJsonValue& got, const QString& path,
                      QStringList& out) {
    // Must come before the comparison of types, where null is a type of its own and would be
    // reported as a difference.
    if (shown.isNull() || got.isNull()) return;
    // JSON numbers have one type here, so a documented 1 and a published 1.5 are the same kind.
    if (shown.type() != got.type()) {
        out << path + QStringLiteral(": another kind of value");
    } else if (shown.isObject()) {
        const QJsonObject a = shown.toObject(), b = got.toObject();
        // keys() is sorted, so the order in which the document writes them does not matter.
        if (a.keys() != b.keys())
            out << path + QStringLiteral(": keys ") + b.keys().join(',') +
                       QStringLiteral(", documented ") + a.keys().join(',');
        // Goes on after a mismatch with the keys both sides have, so one run lists all differences
        // it can reach.
        for (const QString& k : a.keys())
            if (b.contains(k)) shapeDifferences(a[k], b[k], path + '.' + k, out);
    } else if (shown.isArray() && !shown.toArray().isEmpty() && !got.toArray().isEmpty()) {
        // The path grows on the way down, as in "message.sensors[].life". If either array is empty
        // there is nothing to compare and it passes.
        shapeDifferences(shown.toArray().first(), got.toArray().first(), path + "[]", out);
    }
}

// The order of the members matters: broker is built from dir's path, so dir comes first.
// Destruction runs in reverse, which takes the program down before the subscriber, the fakes and
// the broker, and the folder last.
struct ProgramOnBroker : ::testing::Test {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    fakes::BrokerProcess broker{dir.path(QString())};
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    MqttSubscriber sub;
    std::unique_ptr<Program> program;

    // The program on the simulator, logging each run, publishing every reading to the broker
    // (`mqtt`: other keys of the section).
    void startProgram(const QMap<QByteArray, QByteArray>& mqtt = {}) {
        const QString line =
            sim.start({"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08", "--sensors", "3"});
        ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
        // ReadingsHz 0 publishes every reading instead of one a second, which keeps the waits
        // short and lets the tests count readings.
        QMap<QByteArray, QByteArray> keys{{"Enable", "1"},
                                          {"Port", QByteArray::number(broker.port())},
                                          {"InstrumentId", "bay-3"},
                                          {"ReadingsHz", "0"}};
        // Inserting a map replaces the values of keys already there, so a test can override a
        // default: {"Port", "0"} takes the place of the broker's real port.
        keys.insert(mqtt);
        QByteArray ini = "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
                         line.section(':', -1).toLatin1() + "\r\n[DataLog]\r\nType=1\r\nFile=" +
                         dir.write(QStringLiteral("run.txt"), "").toLocal8Bit() + "\r\n[MQTT]\r\n";
        for (auto k = keys.cbegin(); k != keys.cend(); ++k)
            ini += k.key() + '=' + k.value() + "\r\n";
        program = std::make_unique<Program>(
            fakes::foldersBeside(dir.write(QStringLiteral("Monitor.ini"), ini)),
            ProgramServices{dialogs, shell});
        // The link is expected to be up when start() returns, so nothing is waited for here.
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(program->link().Comm_IsOnline());
    }
    void TearDown() override {
        // Null if the test already destroyed the program or startProgram stopped before making it.
        // The window is closed first, as at a normal exit.
        if (program) program->window().close();
        program.reset();
    }

    void startStop() {
        // One button does both: a click starts a run when ready and ends it while running, so
        // callers must know the state they are in. Renaming the widget would make findChild return
        // null.
        program->window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    }
    QString indicator() const {
        return program->window().findChild<QLabel*>(QStringLiteral("lblBroker"))->text();
    }
    QList<QJsonObject> on(const char* topic) {
        QList<QJsonObject> out;
        // The full topic is asked for, so on("run") holds the run events and not the trace
        // published under "run/trace".
        for (const auto& m : sub.on(Root + QLatin1Char('/') + QLatin1String(topic)))
            out << m.json();
        return out;
    }
    // The run topic's events and the readings' modes, in order, with repeats folded:
    // "ready", "start", "running", "end", ...
    // What came on the run and reading topics. Once the backlog is sent again ("replay"), the
    // live readings that come beside it are left out: the story is the backlog's.
    QStringList story() {
        QStringList out;
        bool replaying = false;
        for (const auto& m : sub.messages()) {
            // Stays true from the first replayed message on. Run events are kept either way; only
            // live readings are skipped.
            replaying = replaying || m.json().value("replay").toBool();
            if (replaying && !m.json().value("replay").toBool() &&
                m.topic == Root + QStringLiteral("/reading"))
                continue;
            QString step;
            if (m.topic == Root + QStringLiteral("/run"))
                step = m.json().value("event").toString();
            else if (m.topic == Root + QStringLiteral("/reading"))
                step = m.json().value("mode").toString();
            // Repeats fold into one: ready, ready, start, running, running, end gives ready,
            // start, running, end. Other topics leave the step empty and do not interrupt the
            // folding.
            if (!step.isEmpty() && (out.isEmpty() || out.last() != step)) out << step;
        }
        return out;
    }
    bool waitForStory(const QStringList& expected) {
        // Only the beginning has to match, because the story may have gone on, for example with
        // "ready" after "end". While it is still too short, mid() gives what there is and the wait
        // continues.
        return sub.waitFor([&] { return story().mid(0, expected.size()) == expected; }, BoundMs);
    }
};

} // namespace

TEST_F(ProgramOnBroker, ARunAppearsOnTheBrokerAsDocumented) {
    ASSERT_TRUE(broker.start());
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#")));
    startProgram();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();

    // These messages come in no order the test relies on, so it waits until all are there before
    // looking at any of them.
    ASSERT_TRUE(sub.waitFor(
        [&] {
            const auto s = on("status");
            return !s.isEmpty() && s.last().value("online").toBool() && !on("film").isEmpty() &&
                   on("reading").size() >= 2;
        },
        BoundMs));
    const QJsonObject status = on("status").last();
    EXPECT_EQ(status.value("program").toString(), QStringLiteral("running"));
    EXPECT_EQ(status.value("transport").toString(), QStringLiteral("TCP"));
    EXPECT_EQ(status.value("address").toString(), program->link().where());
    // From the "TAMRIX 4.08" and the 3 sensors given to the simulator in startProgram.
    EXPECT_EQ(status.value("firmware").toString(), QStringLiteral("4.08"));
    EXPECT_EQ(status.value("sensors").toInt(), 3);
    MqttSubscriber later;
    // "+" stands for exactly one level, so run/trace and alarm/event are not among these.
    ASSERT_TRUE(later.start(broker.port(), Root + QStringLiteral("/+")));
    // Status, film and the alarm list are kept by the broker for those who come later;
    // readings are not.
    QStringList kept;
    // The broker sets the retained flag only on stored messages it hands to a new subscription.
    // Live readings that come in meanwhile lack it and are left out.
    for (const auto& m : later.messages())
        if (m.retained) kept << m.topic;
    // The broker promises no order among retained messages of different topics.
    kept.sort();
    EXPECT_EQ(kept, (QStringList{Root + "/alarm", Root + "/film", Root + "/status"}));
    // Nothing is wrong with this run: its list is empty.
    ASSERT_FALSE(on("alarm").isEmpty());
    const QJsonObject alarms = on("alarm").last();
    EXPECT_EQ(alarms.value("alarms").toArray().size(), 0);
    const QJsonObject film = on("film").last();
    EXPECT_EQ(film.value("number").toInt(), 1);
    EXPECT_EQ(film.value("name").toString(), program->instrument().films()[1].FilmName.trimmed());
    EXPECT_EQ(indicator(), QStringLiteral("Broker: connected"));

    startStop();
    ASSERT_TRUE(sub.waitFor(
        [&] { return on("reading").size() >= 4 && story().contains("running"); }, BoundMs));
    const int before = int(on("reading").size());
    // Four more readings are about one more second of running, which the check of the duration
    // below needs.
    ASSERT_TRUE(sub.waitFor([&] { return on("reading").size() >= before + 4; }, BoundMs));
    startStop();
    // Waits for the end event to come back from the broker before the events are counted.
    ASSERT_TRUE(waitForStory({"ready", "start", "running", "end"}))
        << story().join(' ').toStdString();

    const QList<QJsonObject> run = on("run");
    ASSERT_EQ(run.size(), 2);
    const FilmRecord& f = program->instrument().films()[1];
    for (const QJsonObject& e : run) {
        EXPECT_EQ(e.value("filmNumber").toInt(), 1);
        EXPECT_EQ(e.value("film").toString(), f.FilmName.trimmed());
        EXPECT_EQ(e.value("finalThickness").toDouble(), f.EndThick);
    }
    const QJsonObject end = run[1];
    EXPECT_GT(end.value("duration").toDouble(), 1.0);
    EXPECT_EQ(end.value("logFile").toString(), dir.path(QStringLiteral("run.txt")));
    EXPECT_TRUE(QFile::exists(end.value("logFile").toString()));
    // The last reading of the run is the one the end reports.
    QJsonObject lastRunning;
    // Overwritten on each match, so the last running reading remains.
    for (const QJsonObject& r : on("reading"))
        if (r.value("mode").toString() == QStringLiteral("running")) lastRunning = r;
    // Compared exactly, not within a tolerance, as both must carry the same reading's value.
    EXPECT_EQ(end.value("finalAverageThickness").toDouble(),
              lastRunning.value("average").toObject().value("thickness").toDouble());
    EXPECT_EQ(lastRunning.value("sensors").toArray().size(), 3);

    // The broker keeps the whole run once it ended, every reading of it, not only those
    // published at the set rate.
    const QList<QJsonObject> traces = on("run/trace");
    ASSERT_FALSE(traces.isEmpty());
    const QJsonObject trace = traces.last();
    // The start event's time ties the trace to its run.
    EXPECT_EQ(trace.value("started").toString(), run[0].value("time").toString());
    const QJsonArray elapsed = trace.value("elapsed").toArray();
    int running = 0;
    for (const QJsonObject& r : on("reading"))
        running += r.value("mode").toString() == QStringLiteral("running");
    // Not equality: the trace may hold points that were not published as running readings, but it
    // may not hold fewer.
    EXPECT_GE(elapsed.size(), running);
    ASSERT_FALSE(elapsed.isEmpty());
    EXPECT_GE(elapsed.last().toDouble(), lastRunning.value("elapsed").toDouble());
    // The arrays run side by side: the rate at an index belongs to the elapsed time at the same
    // index.
    EXPECT_EQ(trace.value("rate").toArray().size(), elapsed.size());
    EXPECT_EQ(trace.value("sensors").toArray().size(), 3);
    MqttSubscriber dashboard;
    ASSERT_TRUE(dashboard.start(broker.port(), Root + QStringLiteral("/run/trace")));
    // Exactly one, since the broker keeps a single retained message for a topic; a dashboard that
    // starts after the run still gets the whole of it.
    ASSERT_EQ(dashboard.messages().size(), 1);
    EXPECT_TRUE(dashboard.messages()[0].retained);
    EXPECT_EQ(dashboard.messages()[0].json(), trace);

    // Each topic's documented example has the keys and kinds of what was published.
    const auto documented = documentedExamples();
    // QMap keeps its keys sorted, so this list must be in alphabetical order. A newly documented
    // topic has to be added here.
    ASSERT_EQ(documented.keys(), (QStringList{"alarm", "alarm/event", "film", "reading", "run",
                                              "run/trace", "status"}));
    ASSERT_EQ(documented["run"].size(), 2);
    // alarm/event has no pair, because this run raises no alarm to compare with its example.
    const QList<std::pair<QJsonObject, QJsonObject>> pairs{
        {documented["status"][0], status},       {documented["film"][0], film},
        {documented["reading"][0], lastRunning}, {documented["run"][0], run[0]},
        {documented["run"][1], run[1]},          {documented["run/trace"][0], trace},
        {documented["alarm"][0], alarms},
    };
    for (const auto& [shown, got] : pairs) {
        QStringList differences;
        shapeDifferences(shown, got, QStringLiteral("message"), differences);
        EXPECT_TRUE(differences.isEmpty())
            << differences.join('\n').toStdString() << "\n"
            << QJsonDocument(got).toJson(QJsonDocument::Compact).constData();
    }
    EXPECT_GT(lastRunning.value("elapsed").toDouble(), 0);
    // Each crystal's life by the limits the instrument holds.
    const SysParams& sys = program->instrument().SysParam;
    // The instrument holds its limits in MHz, while the published frequency is in Hz.
    const double minHz = sys[SysParams::FreqMin] * 1e6, maxHz = sys[SysParams::FreqMax] * 1e6;
    // Guards the division below.
    ASSERT_GT(maxHz, minHz);
    for (const QJsonValue& v : lastRunning.value("sensors").toArray()) {
        const QJsonObject one = v.toObject();
        const double hz = one.value("frequency").toDouble();
        // Life is linear between the limits, 0 at the lower and 100 at the upper: with limits of 5
        // and 6 MHz, a crystal at 5.75 MHz has 75.
        EXPECT_NEAR(one.value("life").toDouble(), 100 * (hz - minHz) / (maxHz - minHz), 1e-6);
    }

    // Its own client id, MQTT 3.1.1 ("p2") and a clean session ("c1"), as the documentation says.
    const QByteArray id =
        "tamrix-comm-bay-3-" + QByteArray::number(QCoreApplication::applicationPid());
    // The program runs in this very process, so the process id in its client id is the test's own.
    EXPECT_TRUE(broker.log().contains(" as " + id + " (p2, c1,")) << broker.log().constData();

    // Everything goes at QoS 1: the broker confirms each message.
    for (const auto& m : sub.messages()) EXPECT_EQ(m.qos, 1) << m.topic.toStdString();

    // Closing says so, retained, and the broker sends no will after it.
    program->window().close();
    // Destroyed before the wait, so the closing message must have been handed over by then;
    // nothing is left that could send it later.
    program.reset();
    ASSERT_TRUE(sub.waitFor(
        [&] { return on("status").last().value("program").toString() == QStringLiteral("closed"); },
        BoundMs));
    // Takes in whatever the broker still had to deliver. A will sent after the closing message
    // would now be the last status and fail the next check.
    ASSERT_TRUE(sub.sync());
    EXPECT_EQ(on("status").last().value("program").toString(), QStringLiteral("closed"));
}

TEST_F(ProgramOnBroker, BrokerGoneMidRunChangesNothingAndTheRunEventsArriveWhenItIsBack) {
    // The archive's subscription outlives the broker's restart; so does what it missed.
    ASSERT_TRUE(broker.start(broker.persistence() + "autosave_interval 1\n"));
    // A client id of its own gives the subscriber a session that the broker can keep and queue
    // messages for while it is away.
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#"), QStringLiteral("archive")));
    startProgram();
    startStop();
    ASSERT_TRUE(waitForStory({"ready", "start", "running"})) << story().join(' ').toStdString();
    // The condition is never true, so this simply waits, longer than the one second between the
    // broker's saves. kill() gives it no chance to save on the way out.
    sub.waitFor([] { return false; }, 1500); // the broker has saved the archive's session

    broker.kill();
    ASSERT_TRUE(sub.waitFor([&] { return indicator().startsWith("Broker: away"); }, BoundMs));
    const QString log = dir.path(QStringLiteral("run.txt"));
    const qint64 logged = QFileInfo(log).size();
    // Taken after the indicator shows the loss, so the polling measured below falls wholly into
    // the time without a broker.
    const int index = program->history().HistIndex;
    const double cpu = cpuSeconds();
    sub.waitFor([] { return false; }, 4000);
    const double cpuShare = (cpuSeconds() - cpu) / 4.0;
    // Polling, the read-outs and the log went on as before.
    EXPECT_TRUE(program->link().Comm_IsOnline());
    // Four seconds at that pace make 16; half of it is asked for, to leave room for a slow
    // machine.
    EXPECT_GE(program->history().HistIndex - index, 8); // four readings a second
    EXPECT_GT(QFileInfo(log).size(), logged);
    auto* avgRate = program->window().findChild<QLineEdit*>(QStringLiteral("TxtData_1"));
    EXPECT_TRUE(avgRate->property("current").toBool());
    EXPECT_TRUE(indicator().contains(QStringLiteral("queueing"))) << indicator().toStdString();
    // Printed and not judged, as a fair limit would depend on the machine.
    std::cout << "CPU share of this test process while the broker was away: " << cpuShare * 100
              << " %\n";

    // A run ends and the next starts while the broker is away.
    startStop();
    // Asked of the program itself, since the subscriber hears nothing now. Ready must be reached
    // before the next click, or the button would not start a run.
    ASSERT_TRUE(sub.waitFor([&] { return program->window().cycle().RunMode() == RunMode::Ready; },
                            BoundMs));
    startStop();
    ASSERT_TRUE(sub.waitFor([&] { return program->window().cycle().RunMode() == RunMode::Running; },
                            BoundMs));

    ASSERT_TRUE(broker.restart());
    // The first three steps came before the broker went. The rest happened without it and can only
    // come from the program's queue, in their old order.
    ASSERT_TRUE(waitForStory({"ready", "start", "running", "end", "ready", "start", "running"}))
        << story().join(' ').toStdString();
    // Start, end and start: QoS 1 would allow repeats, but the event confirmed before the break is
    // not sent again and none is lost.
    EXPECT_EQ(on("run").size(), 3);
    // Only the beginning is compared, because ", queueing" and a number may still follow while the
    // backlog drains.
    EXPECT_TRUE(sub.waitFor([&] { return indicator().startsWith("Broker: connected"); }, BoundMs))
        << indicator().toStdString();
}

TEST_F(ProgramOnBroker, SettingsThatCannotBeUsedAreToldAndNothingIsPublished) {
    ASSERT_TRUE(broker.start());
    // Listens to every topic, so a message under an unexpected root would be noticed too. "#" does
    // not match the broker's own topics, which begin with "$".
    ASSERT_TRUE(sub.start(broker.port(), QStringLiteral("#")));
    startProgram({{"Port", "0"}});
    // Told once at the start, not again at each reading.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Nothing is published to the MQTT broker: [MQTT] Port is 0; it must "
                             "be a port number from 1 to 65535."));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    auto* label = program->window().findChild<QLabel*>(QStringLiteral("lblBroker"));
    EXPECT_EQ(label->text(), QStringLiteral("Broker: not publishing"));
    EXPECT_EQ(label->toolTip(),
              QStringLiteral("[MQTT] Port is 0; it must be a port number from 1 to 65535"));
    // isHidden() asks about the label itself, whereas isVisible() would also depend on the window
    // being shown.
    EXPECT_FALSE(label->isHidden());
    // The program runs as ever.
    const int index = program->history().HistIndex;
    startStop();
    // The result is dropped because the next line checks the same thing and prints the numbers if
    // it fails.
    sub.waitFor([&] { return program->history().HistIndex >= index + 4; }, BoundMs);
    EXPECT_GE(program->history().HistIndex, index + 4);
    // Without this, an empty list could merely mean that a message was still on its way.
    ASSERT_TRUE(sub.sync());
    EXPECT_TRUE(sub.messages().isEmpty());
}

TEST_F(ProgramOnBroker, EditMqttTakesNewSettingsAtOnceAndCancelLeavesThem) {
    ASSERT_TRUE(broker.start());
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/status")));
    startProgram({{"Enable", "0"}});
    auto* item = program->window().findChild<QAction*>(QStringLiteral("mnuSetupMqtt"));
    ASSERT_NE(item, nullptr);
    // trigger() does not return while the modal window is open, so what to do in it must be queued
    // beforehand; the timer fires inside the window's own event loop.
    const auto inWindow = [](const std::function<void(QWidget*)>& act) {
        // act is captured by copy, because the timer fires after inWindow has returned and a
        // reference would dangle.
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<frmMqtt*>(w), nullptr);
            act(w);
        });
    };
    inWindow([](QWidget* w) {
        w->findChild<QCheckBox*>(QStringLiteral("chkEnable"))->setChecked(true);
        w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    item->trigger();
    // The box was ticked before Cancel, so this shows that the change was dropped.
    EXPECT_EQ(program->publisher().state().phase, BrokerState::Off);

    inWindow([](QWidget* w) {
        w->findChild<QCheckBox*>(QStringLiteral("chkEnable"))->setChecked(true);
        w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    item->trigger();
    // The same program, started with Enable 0, now publishes without a restart.
    ASSERT_TRUE(sub.waitFor([&] { return !on("status").isEmpty(); }, BoundMs));
    EXPECT_TRUE(on("status").last().value("online").toBool());
    EXPECT_EQ(indicator(), QStringLiteral("Broker: connected"));
    // Kept at exit like every other setting.
    program->window().close();
    // The line ends on both sides keep a longer key or value, such as Enable=10, from matching.
    EXPECT_TRUE(dir.read(QStringLiteral("Monitor.ini")).contains("\r\nEnable=1\r\n"));
}

TEST_F(ProgramOnBroker, WithoutMqttTheIndicatorIsHidden) {
    // The broker runs, so silence here comes from the setting and not from a missing broker.
    ASSERT_TRUE(broker.start());
    startProgram({{"Enable", "0"}});
    auto* label = program->window().findChild<QLabel*>(QStringLiteral("lblBroker"));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(program->publisher().state().phase, BrokerState::Off);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ProgramOnBroker, ThePasswordLogsInAndIsKeptOutOfTheSettingsAndTheMessages) {
    const QString users = dir.path(QStringLiteral("users"));
    // -c creates the file and -b takes the password from the command line. execute() returns a
    // negative number if the tool cannot be started, so that fails here as well.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                {QStringLiteral("-c"), QStringLiteral("-b"), users,
                                 QStringLiteral("lab"), QStringLiteral("pw-4711")}),
              0);
    // With anonymous clients shut out, "connected" below proves that the name and password were
    // accepted.
    ASSERT_TRUE(broker.start("allow_anonymous false\npassword_file " + users.toLocal8Bit() + "\n"));
    const QString passwordFile = dir.write(QStringLiteral("broker.pw"), "pw-4711\n");
    // A file that others may read would be refused, and the program would have no password to log
    // in with.
    ASSERT_TRUE(QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner));
    // Beside Monitor.ini, named without its folder.
    startProgram({{"Username", "lab"}, {"PasswordFile", "broker.pw"}});
    // The subscriber was never started and serves only to wait; the indicator tells whether the
    // login worked.
    ASSERT_TRUE(
        sub.waitFor([&] { return indicator() == QStringLiteral("Broker: connected"); }, BoundMs))
        << indicator().toStdString();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();

    program->window().close();
    program.reset();
    // Read after closing, since the settings are written at exit.
    const QByteArray saved = dir.read(QStringLiteral("Monitor.ini"));
    // The name is saved as it was given; the folder added to find the file must not end up in the
    // settings.
    EXPECT_TRUE(saved.contains("\r\nPasswordFile=broker.pw\r\n")) << saved.constData();
    EXPECT_FALSE(saved.contains("pw-4711"));
    EXPECT_FALSE(broker.log().contains("pw-4711"));
}
