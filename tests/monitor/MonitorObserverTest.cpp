// SPDX-License-Identifier: GPL-3.0-or-later
// What the update cycle tells its observer (the publisher to the lab's broker): each reading
// filed, the start and end of a run, the film made active, the link state it shows, the end of
// each tick.
#include "MonitorFixture.h"

#include "monitor/core/MonitorObservers.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(MonitorObserver, EachFiledReadingIsToldWithTheRunModeAndAFailedOneIsNot) {
    MonitorFixture f;
    f.start();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.observer.news(), (QStringList{"reading 2.5 sensors=3 mode=1", "film 1 FILM1___"}));
    EXPECT_EQ(f.observer.told.last(), QStringLiteral("link online=1 sensors=3"));

    f.ctl.setRunMode(RunMode::Running);
    f.forget();
    f.tamrix.rate = 3.5;
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.observer.news(), QStringList{"reading 3.5 sensors=3 mode=2"});

    // A readout that fails files nothing, so nothing is told of it but the link.
    f.forget();
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.observer.news(), QStringList());
    ASSERT_FALSE(f.observer.told.isEmpty());
}

TEST(MonitorObserver, ARunIsToldWithItsFilmAndItsEndWithDurationThicknessAndLog) {
    MonitorFixture f;
    f.dataLog.Type = 1;
    f.dataLog.File = QStringLiteral("run.txt");
    f.start();
    f.view.selected = 2;
    f.ctl.cboFilms_Click();
    f.ctl.tmrUpdate_Timer();
    f.forget();

    f.ctl.setRunMode(RunMode::Running);
    EXPECT_EQ(f.observer.news(), QStringList{"start 3 FILM3___ 1.5"});
    f.clock.advance(40);
    f.ctl.tmrUpdate_Timer();
    // Zero during the run resets the run clock, not the run's length.
    f.ctl.cmdZero_Click();
    f.clock.advance(20.5);
    f.tamrix.thick = 1.25;
    f.ctl.tmrUpdate_Timer();
    f.forget();

    // STOP: the tick's reading, then the end.
    f.ctl.cmdStartStop_Click();
    f.ctl.tmrUpdate_Timer();
    ASSERT_GE(f.observer.news().size(), 2);
    EXPECT_EQ(f.observer.news().mid(0, 2),
              (QStringList{"reading 2.5 sensors=3 mode=2", "end 3 FILM3___"}));
    EXPECT_EQ(f.observer.lastEnd.duration, 60.5);
    EXPECT_EQ(f.observer.lastEnd.finalAverageThickness, 1.25);
    EXPECT_EQ(f.observer.lastEnd.logFile, QDir::current().absoluteFilePath("run.txt"));

    // Without a log, none is named; closing ends a run as STOP does.
    f.dataLog.Type = 0;
    f.ctl.setRunMode(RunMode::Running);
    f.forget();
    f.ctl.Form_QueryUnload();
    EXPECT_EQ(f.observer.news(), QStringList{"end 3 FILM3___"});
    EXPECT_EQ(f.observer.lastEnd.logFile, QString());
}

TEST(MonitorObserver, TheLinkStateIsToldAsTheStatusBarShowsIt) {
    MonitorFixture f(2);
    f.start();
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    f.ctl.tmrUpdate_Timer(); // the readout times out
    f.ctl.tmrUpdate_Timer(); // the connect fails: off line
    ASSERT_FALSE(f.observer.told.isEmpty());
    // Off line no sensor count is known.
    EXPECT_EQ(f.observer.told.last(), QStringLiteral("link online=0 sensors=0"));
    EXPECT_TRUE(f.observer.told.contains(QStringLiteral("link online=1 sensors=2")));
    EXPECT_FALSE(f.link.Comm_IsOnline());
}

// Whatever follows the readings besides the window's own (the archive, the alarms) gets each
// filed reading once, as one record, after the history, the read-outs, the publisher, the
// charts and the log have had it; a failed readout reaches none of them.
TEST(MonitorObserver, AFollowerGetsEachFiledReadingAfterTheWindowsOwnFollowers) {
    struct Follower : SampleSink {
        MonitorFixture& f;
        QStringList seen;
        explicit Follower(MonitorFixture& fixture) : f(fixture) {}
        void sampleFiled(const Sample& s) override {
            const auto& slot = f.history.AvgHistory[size_t(f.history.HistIndex)];
            seen << QStringLiteral("t=%1 rate=%2 sensors=%3/%4 mode=%5 slot=%6 | %7 | %8")
                        .arg(s.time)
                        .arg(s.readings.AvgRate)
                        .arg(s.current)
                        .arg(s.sensors)
                        .arg(int(s.mode))
                        .arg(slot[0] == s.time && slot[1] == s.readings.AvgRate)
                        .arg(f.log.calls.join(QLatin1Char(',')), f.observer.news().join(','));
        }
    };
    MonitorFixture f;
    f.dataLog.Type = 1;
    Follower follower(f);
    MonitorParts parts = f.parts;
    parts.followers = {&follower};
    MonitorController ctl(parts, f.view);
    ASSERT_TRUE(ctl.Form_Load());
    ctl.setRunMode(RunMode::Running);
    f.forget();
    f.clock.advance(1.5);
    ctl.tmrUpdate_Timer();
    ASSERT_EQ(follower.seen.size(), 1);
    EXPECT_EQ(follower.seen[0],
              QStringLiteral("t=1.5 rate=2.5 sensors=3/3 mode=2 slot=1 | UpdateGraph,UpdateDataLog "
                             "| reading 2.5 sensors=3 mode=2"));

    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    ctl.tmrUpdate_Timer();
    EXPECT_EQ(follower.seen.size(), 1);
}

// The archive's flush and the alarm rules hang on the end of the tick: every tick that ran ends
// there once, for each observer, also the ticks that filed nothing; a tick that found the cycle
// already running never ran.
TEST(MonitorObserver, EveryTickThatRanEndsOnceForEachObserverWhetherItFiledOrNot) {
    MonitorFixture f;
    RecordingObserver second;
    MonitorObservers both;
    both.add(f.observer);
    both.add(second);
    MonitorParts parts = f.parts;
    parts.observer = &both;
    MonitorController ctl(parts, f.view);
    ASSERT_TRUE(ctl.Form_Load());
    f.observer.ticks.clear();
    second.ticks.clear();

    ctl.tmrUpdate_Timer(); // files a reading
    EXPECT_EQ(f.observer.ticks, QStringList{"filed=1"});
    // A tick nested in a transaction of the running one returns before it starts.
    f.pump.duringProcessing([&ctl] { ctl.tmrUpdate_Timer(); }); // runs once
    ctl.tmrUpdate_Timer();
    f.link.Comm_SetStatus(StatusBusy); // the flags wait: nothing is read
    ctl.tmrUpdate_Timer();
    f.link.Comm_SetStatus(StatusOk);
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    ctl.tmrUpdate_Timer(); // the readout times out
    ctl.tmrUpdate_Timer(); // the connect fails: off line
    ctl.tmrUpdate_Timer(); // off line
    const QStringList expected{"filed=1", "filed=1", "filed=0", "filed=0", "filed=0", "filed=0"};
    EXPECT_EQ(f.observer.ticks, expected);
    EXPECT_EQ(second.ticks, expected);
    EXPECT_FALSE(f.link.Comm_IsOnline());
}
