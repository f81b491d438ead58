// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks what each change of the run mode does to the history, the log, the timer, the buttons and
// the commands sent. A test starts the fixture, changes the mode and compares what the fakes
// recorded; forget() drops the earlier records so that only the next step is judged. setRunMode
// acts at once, while a click on start/stop or on a film is carried out by the next timer tick.
TEST(RunMode, StartClearsTheHistoryAndOpensTheLog) {
    MonitorFixture f;
    f.dataLog.Type = 1;
    f.start();
    f.history.HistIndex = 17;
    f.history.HistWrapped = true;
    f.history.AvgHistory[3] = {1, 2, 3};
    f.clock.advance(5);
    f.ctl.setRunMode(RunMode::Running);
    EXPECT_EQ(f.sent(), (QByteArrayList{"T", "T"}));
    // The whole list is compared, so the order counts too: the graph and the log are set up before
    // the run is marked as started.
    EXPECT_EQ(f.log.calls,
              (QStringList{"PlotIndex=1", "InitGraph", "ReInitAll", "InitDataLog", "RunStart"}));
    EXPECT_EQ(f.history.HistIndex, 1);
    EXPECT_FALSE(f.history.HistWrapped);
    EXPECT_EQ(f.history.AvgHistory[3][2], 0);
    // The clock was moved on after start(), so this holds only if the time is taken at the change
    // to Running.
    EXPECT_EQ(f.cmds.readings.RunStart, f.clock.secondsSinceMidnight());
    EXPECT_FALSE(f.view.runControls);
    EXPECT_TRUE(f.view.timer);
    EXPECT_EQ(f.view.startStop, QStringLiteral("STOP"));
    EXPECT_EQ(f.view.startStopColour, QColor(255, 0, 0));
}

TEST(RunMode, StopEndsTheLogAndReReadsTheFilmList) {
    MonitorFixture f;
    f.dataLog.Type = 2;
    f.start();
    f.ctl.tmrUpdate_Timer(); // film 1 made active
    f.ctl.setRunMode(RunMode::Running);
    f.view.selected = 4;
    f.ctl.cboFilms_Click();
    f.ctl.tmrUpdate_Timer(); // film 5 made active during the run
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 5);
    f.forget();

    f.ctl.cmdStartStop_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
    // The film list is read after the STOP tick, not inside it.
    EXPECT_EQ(f.countSent("A9?"), 0);
    EXPECT_EQ(f.log.calls.indexOf("ProgressShow Reading Tamrix Films"), -1);
    EXPECT_EQ(f.view.startStop, QStringLiteral("START"));
    f.view.runAfterTicks();
    const auto end = f.log.calls.indexOf("RunEnd");
    ASSERT_GE(end, 0);
    EXPECT_LT(end, f.log.calls.indexOf("ProgressShow Reading Tamrix Films"));
    EXPECT_EQ(f.countSent("A9?"), 1);
    EXPECT_EQ(f.countSent("B?"), 1);
    EXPECT_TRUE(f.view.runControls);
    EXPECT_EQ(f.view.startStop, QStringLiteral("START"));
    EXPECT_TRUE(f.ctl.FilmChangePending);
    EXPECT_FALSE(f.ctl.StartStopPending);

    f.forget();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("D1"), 1);
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 1);
}

TEST(RunMode, EveryWriteRunsItsTransition) {
    MonitorFixture f;
    f.start();
    f.ctl.setRunMode(RunMode::Ready); // again: the film list is read again
    EXPECT_EQ(f.countSent("A1?"), 1);

    f.forget();
    f.ctl.setRunMode(RunMode::Off);
    EXPECT_FALSE(f.view.timer);
    EXPECT_TRUE(f.view.runControls);
    EXPECT_TRUE(f.sent().isEmpty());

    // Closing a logged run ends its log and leaves the timer as it was.
    f.dataLog.Type = 1;
    f.ctl.setRunMode(RunMode::Running);
    f.forget();
    f.ctl.setRunMode(RunMode::Closing);
    EXPECT_EQ(f.log.calls, QStringList{"RunEnd"});
    EXPECT_TRUE(f.view.timer);
    EXPECT_FALSE(f.view.runControls);

    // Off line, the timer runs only to reconnect.
    for (qint16 autoReconnect : {0, 1}) {
        MonitorFixture off;
        off.link.comm.AutoReconnect = autoReconnect;
        off.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
        ASSERT_TRUE(off.ctl.Form_Load());
        off.ctl.setRunMode(RunMode::Running);
        EXPECT_EQ(off.view.timer, autoReconnect == 1);
    }
}

TEST(RunMode, ClosingIsForGood) {
    MonitorFixture f;
    f.start();
    f.dataLog.Type = 1;
    f.ctl.setRunMode(RunMode::Running);
    // Closing writes the end block here. It is forgotten below, so a log call seen later would be
    // one too many.
    f.ctl.Form_QueryUnload();
    f.forget();
    // A start or stop still pending, and every later write of the mode, change nothing.
    f.ctl.cmdStartStop_Click();
    f.ctl.tmrUpdate_Timer();
    f.ctl.setRunMode(RunMode::Ready);
    f.ctl.setRunMode(RunMode::Running);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Closing);
    EXPECT_TRUE(f.sent().isEmpty());
    EXPECT_TRUE(f.log.calls.isEmpty()); // no second end block, no progress window
}
