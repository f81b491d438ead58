// SPDX-License-Identifier: GPL-3.0-or-later
// The alarms in the program as main() builds it, against the simulator's crystal faults and a
// mosquitto broker on 127.0.0.1: what is raised shows in the banner, the status bar and the
// read-outs, is published (the retained list and the events) and handed on for the run's
// record; Ctrl+K acknowledges it all. A run with line faults raises only the link's alarm.
#include "app/ProgramAlarms.h"
#include "BrokerProcess.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "alarms/AlarmBanner.h"
#include "alarms/frmAlarms.h"
#include "app/Program.h"
#include "archive/core/RunStore.h"
#include "monitor/CrystalLifeBar.h"
#include "monitor/frmMain.h"
#include "platform/SystemClock.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

constexpr int BoundMs = 20000;
const QString Root = QStringLiteral("tamrix/bay-3");

struct ProgramAlarms : ::testing::Test {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    fakes::BrokerProcess broker{dir.path(QString())};
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    MqttSubscriber sub;
    std::unique_ptr<Program> program;
    std::vector<AlarmEvent> recorded; // as the alarms hand them on
    QString settingsFile;

    void startProgram(const QStringList& simOptions, const QByteArray& alarms = {}) {
        ASSERT_TRUE(broker.start());
        ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/alarm/#")));
        const QString line =
            sim.start(QStringList{"--tcp", "127.0.0.1:0", "--sensors", "3"} + simOptions);
        ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
        const QByteArray ini = "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
                               line.section(':', -1).toLatin1() +
                               "\r\n[MQTT]\r\nEnable=1\r\nInstrumentId=bay-3\r\nPort=" +
                               QByteArray::number(broker.port()) +
                               "\r\n[Archive]\r\nEnable=1\r\nFile=Runs.sqlite\r\n" + alarms;
        settingsFile = dir.write(QStringLiteral("Monitor.ini"), ini);
        program = std::make_unique<Program>(fakes::foldersBeside(settingsFile),
                                            ProgramServices{dialogs, shell});
        // Beside the run's record, which the program connects.
        auto record = program->alarms().onEvent;
        program->alarms().onEvent = [this, record](const AlarmEvent& e) {
            recorded.push_back(e);
            record(e);
        };
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(program->link().Comm_IsOnline());
    }
    void TearDown() override {
        if (program) program->window().close();
        program.reset();
    }
    QList<QJsonObject> on(const char* topic) {
        QList<QJsonObject> out;
        for (const auto& m : sub.on(Root + QLatin1Char('/') + QLatin1String(topic)))
            out << m.json();
        return out;
    }
    // "kind sensor" of each alarm event of this type on the broker.
    QSet<QString> published(const char* event) {
        QSet<QString> out;
        for (const QJsonObject& e : on("alarm/event"))
            if (e.value("event").toString() == QLatin1String(event))
                out << e.value("kind").toString() + ' ' +
                           QString::number(e.value("sensor").toInt());
        return out;
    }
    frmMain& window() { return program->window(); }
    QString label(const char* name) {
        return window().findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

} // namespace

TEST_F(ProgramAlarms, ACrystalFaultIsShownPublishedRecordedAndAcknowledgedWithCtrlK) {
    // Crystal 2 runs out of its life, sensor 3 stops reading after a second.
    startProgram({"--crystal-fall", "2:120000", "--dead-sensor", "3:1"});
    // A run from the first tick, so that the archive records every event.
    window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    const QSet<QString> expected{"crystalLow 2", "crystalFailed 3"};
    ASSERT_TRUE(sub.waitFor([&] { return published("raised").contains(expected); }, BoundMs))
        << QStringList(published("raised").values()).join(", ").toStdString();

    // The banner lists them above the read-outs, the status bar counts them, the read-outs of
    // the sensors concerned carry the sign.
    AlarmBanner* banner = program->alarms().banner();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_LT(banner->mapTo(&window(), QPoint()).y(),
              window().findChild<QWidget*>("fraAverages")->mapTo(&window(), QPoint()).y());
    const int listed = int(program->alarms().engine().alarms().size());
    ASSERT_GE(listed, 2);
    EXPECT_EQ(label("lblAlarmCount"),
              alarmCountText(program->alarms().engine().unacknowledgedCount()));
    EXPECT_TRUE(label("LblData_5").startsWith(QStringLiteral("\u26a0 ")))
        << label("LblData_5").toStdString();
    EXPECT_FALSE(label("LblData_3").startsWith(QStringLiteral("\u26a0"))) << "sensor 1 is fine";
    // Crystal life beside the read-outs: sensor 1 fresh, sensor 3 reads no frequency.
    ASSERT_TRUE(window().lifeBar(1)->life().has_value());
    EXPECT_GT(*window().lifeBar(1)->life(), 50);
    EXPECT_FALSE(window().lifeBar(3)->life().has_value());

    // The retained list holds what the banner lists, for one who subscribes later.
    MqttSubscriber later;
    ASSERT_TRUE(later.start(broker.port(), Root + QStringLiteral("/alarm")));
    ASSERT_TRUE(later.waitFor([&] { return !later.messages().isEmpty(); }, BoundMs));
    EXPECT_TRUE(later.messages().last().retained);
    QSet<QString> kept;
    for (const QJsonValue& v : later.messages().last().json().value("alarms").toArray())
        kept << v.toObject().value("kind").toString() + ' ' +
                    QString::number(v.toObject().value("sensor").toInt());
    EXPECT_TRUE(kept.contains(expected));

    // Ctrl+K anywhere in the window acknowledges them all.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(program->alarms().engine().unacknowledgedCount(), 0);
    EXPECT_EQ(label("lblAlarmCount"), QString());
    ASSERT_TRUE(sub.waitFor([&] { return published("acknowledged").contains(expected); }, BoundMs));

    // Every raise and acknowledgement went to the run's record as well, in the broker's order.
    QStringList told, broker;
    for (const AlarmEvent& e : recorded)
        told << alarmEventName(e.type) + ' ' + alarmKindName(e.kind) + ' ' +
                    QString::number(e.sensor);
    for (const QJsonObject& e : on("alarm/event"))
        broker << e.value("event").toString() + ' ' + e.value("kind").toString() + ' ' +
                      QString::number(e.value("sensor").toInt());
    EXPECT_EQ(told, broker);

    // And into the run in the archive, as its events.
    QStringList texts;
    for (const AlarmEvent& e : recorded) texts << alarmEventName(e.type) + ": " + e.text;
    window().closeUnasked();
    program.reset();
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read),
              QString());
    const auto runs = store.runs({});
    ASSERT_EQ(runs.size(), 1u);
    QStringList archived;
    for (const RunEvent& e : store.events(runs[0].id))
        if (e.kind == QLatin1String("alarm")) archived << e.text;
    EXPECT_EQ(archived, texts);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();
}

// Lost, spoilt and garbled replies and a connection that breaks off during a run: the readouts
// that fail are no values, so nothing but the link's alarm may be raised (and that only when a
// tick ends off line, which a quick reconnect may spare).
TEST_F(ProgramAlarms, LineFaultsDuringARunRaiseNothingButTheLinksAlarm) {
    startProgram({"--drop-every", "23", "--corrupt-every", "31", "--garbage-every", "37",
                  "--disconnect-after", "80"});
    window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    ASSERT_TRUE(
        sub.waitFor([&] { return window().cycle().RunMode() == RunMode::Running; }, BoundMs));
    // Some 24 ticks of faults.
    QTest::qWait(6000);
    EXPECT_FALSE(program->link().lastError().text.isEmpty()) << "the faults did hit";
    for (const AlarmEvent& e : recorded)
        EXPECT_EQ(e.kind, AlarmKind::LinkLost) << e.text.toStdString();
    for (const QString& raised : published("raised"))
        EXPECT_EQ(raised, QStringLiteral("linkLost 0"));
}

// The instrument gone in the middle of a run: the ticks go on without readings, and they alone
// raise the link's alarm and keep the run's record, so the loss and the alarm reach the archive
// file (where a reader sees them) while nothing more is filed.
TEST_F(ProgramAlarms, AnInstrumentGoneMidRunIsAlarmedAndArchivedByTicksWithoutReadings) {
    startProgram({});
    window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    ASSERT_TRUE(sub.waitFor([&] { return program->runRecorder().currentRun() != 0; }, BoundMs));
    const qint64 run = program->runRecorder().currentRun();
    QTest::qWait(600);
    ASSERT_TRUE(sim.stop());
    QStringList kinds;
    const bool archived = sub.waitFor(
        [&] {
            RunStore store;
            if (!store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read)
                     .isEmpty())
                return false;
            kinds.clear();
            for (const RunEvent& e : store.events(run)) kinds << e.kind;
            return kinds.contains(QStringLiteral("link-lost")) &&
                   kinds.contains(QStringLiteral("alarm"));
        },
        BoundMs);
    EXPECT_TRUE(archived) << kinds.join(' ').toStdString();
    EXPECT_EQ(window().cycle().RunMode(), RunMode::Running);
    EXPECT_TRUE(published("raised").contains(QStringLiteral("linkLost 0")));
}

// [Alarms] comes from the settings file; Edit > Alarms changes the rules at once, and the file
// keeps what was chosen.
TEST_F(ProgramAlarms, EditAlarmsTakesTheRulesAtOnceAndTheSettingsKeepThem) {
    startProgram({}, "[Alarms]\r\nCrystalFailed=0\r\nDiskLowMB=0\r\n");
    EXPECT_EQ(program->alarms().engine().settings().CrystalFailed, 0);
    QTest::qWait(600);
    EXPECT_TRUE(program->alarms().engine().alarms().empty()) << "fresh crystals";
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmAlarms*>(QApplication::activeModalWidget());
        if (!window) return;
        shown = true;
        // Every crystal has less than all of its life left.
        window->findChild<QDoubleSpinBox*>(QStringLiteral("spnCrystalLow"))->setValue(100);
        window->accept();
    });
    window().findChild<QAction*>(QStringLiteral("mnuSetupAlarms"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(program->alarmSettings().CrystalLowPercent, 100);
    ASSERT_TRUE(sub.waitFor(
        [&] {
            return published("raised").contains(
                QSet<QString>{"crystalLow 1", "crystalLow 2", "crystalLow 3"});
        },
        BoundMs));
    window().close();
    program.reset();
    QFile ini(settingsFile);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("CrystalLowPercent=100")) << text.constData();
    EXPECT_TRUE(text.contains("CrystalFailed=0")) << text.constData();
}

// The banner appearing lays the window out again, which the tick must not pay for: the tick
// that raises an alarm leaves the window as it was, and the banner shows it once the events
// run. An alarm raised and cleared before then is listed once, as cleared. Rules of their own
// (beside the program's, which find nothing) and ticks called by hand, so the test says which
// tick raises.
TEST_F(ProgramAlarms, TheBannerShowsAfterTheTickThatRaisedItOnceForAllItsChanges) {
    startProgram({}, "[Alarms]\r\nDiskLowMB=0\r\n");
    QTest::qWait(600);
    ASSERT_TRUE(program->alarms().engine().alarms().empty()) << "fresh crystals";
    SystemClock clock;
    AlarmSettings rules;
    rules.DiskLowMB = 0;
    rules.CrystalLowPercent = 100; // every crystal has less than all of its life left
    AlarmWatch watch(
        {clock, program->instrument(), program->link(), rules, program->publisher(), {}, {}});
    watch.attach(window());
    QCoreApplication::processEvents();
    QWidget* averages = window().findChild<QWidget*>(QStringLiteral("fraAverages"));
    const QRect before = averages->geometry();
    ASSERT_FALSE(watch.banner()->isVisible());

    watch.ticked(true);
    ASSERT_EQ(watch.engine().alarms().size(), 3u);
    EXPECT_FALSE(watch.banner()->isVisible()) << "shown inside the tick";
    EXPECT_EQ(averages->geometry(), before) << "laid out inside the tick";

    QCoreApplication::processEvents();
    ASSERT_TRUE(watch.banner()->isVisible());
    EXPECT_GT(averages->geometry().top(), before.top());
    EXPECT_EQ(watch.banner()->findChild<QLabel*>(QStringLiteral("lblAlarmState_1"))->text(),
              QStringLiteral("ALARM"));

    // Raised, then cleared, before the events run: each alarm listed once, as cleared.
    rules.CrystalLowPercent = 0;
    watch.settingsChanged();
    watch.ticked(true);
    watch.acknowledgeAll();
    rules.CrystalLowPercent = 100;
    watch.settingsChanged();
    watch.ticked(true);
    rules.CrystalLowPercent = 0;
    watch.settingsChanged();
    watch.ticked(true);
    EXPECT_EQ(watch.banner()->findChild<QLabel*>(QStringLiteral("lblAlarmState_1"))->text(),
              QStringLiteral("ALARM"))
        << "the banner was rebuilt inside the ticks";
    QCoreApplication::processEvents();
    const auto rows = watch.banner()->findChildren<QLabel*>(
        QRegularExpression(QStringLiteral("^lblAlarmState_")));
    EXPECT_EQ(rows.size(), 3);
    for (QLabel* state : rows) EXPECT_EQ(state->text(), QStringLiteral("Cleared"));
}
