// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// A started window whose first tick (selecting film 1) has run.
struct Ready : MonitorFixture {
    // start() leaves film 1 queued, so the tick here selects it and reads the shutter, and
    // forget() then drops that traffic. Tests built on this begin with nothing pending, a known
    // shutter state and frequencies already read once.
    explicit Ready(int sensors = 3) : MonitorFixture(sensors) {
        start();
        ctl.tmrUpdate_Timer();
        forget();
    }
};

} // namespace

TEST(UpdateCycle, ReadsThenCarriesOutRequestsInOrder) {
    Ready f;
    // A click sets a flag and does not count, so three clicks before a tick send a single S.
    f.ctl.cmdZero_Click();
    f.ctl.cmdZero_Click();
    f.ctl.cmdZero_Click();
    f.view.selected = 1;
    f.ctl.cboFilms_Click();
    // The simulated shutter and the controller's own state are both set to open. The controller
    // picks the command from its state, so the toggle sends U0.
    f.tamrix.shutter = 1;
    f.ctl.ShutterState = 1;
    f.ctl.cmdShutter_Click();
    f.ctl.tmrUpdate_Timer();
    // Readout (frequencies unchanged: no L/N), film change, zero, shutter, shutter read.
    EXPECT_EQ(f.sent(),
              (QByteArrayList{"P1", "P2", "P3", "M", "O", "D2", "A2?", "S", "T", "T", "U0", "U?"}));
    EXPECT_EQ(f.log.calls, (QStringList{"PlotIndex=1", "InitGraph", "ReInitAll"}));
    EXPECT_FALSE(f.ctl.ZeroPending || f.ctl.FilmChangePending || f.ctl.ShutterTogglePending);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready); // closing the shutter never starts or stops a run

    f.forget();
    // A second tick shows that the requests were used up and are not carried out again.
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("S"), 0);
}

TEST(UpdateCycle, OpeningTheShutterWhenReadyStartsARunOnTheSameTick) {
    Ready f;
    // The tick in Ready has read the shutter, so the state holds 0 for closed and is not empty.
    EXPECT_EQ(f.ctl.ShutterState, std::optional<qint16>(0));
    f.ctl.cmdShutter_Click();
    f.ctl.tmrUpdate_Timer();
    const QByteArrayList sent = f.sent();
    ASSERT_GE(sent.indexOf("U1"), 0);
    // The shutter is read back before the run starts, and both happen on the tick that opened it.
    EXPECT_EQ(sent.mid(sent.indexOf("U1")), (QByteArrayList{"U1", "U?", "T", "T"}));
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
    EXPECT_EQ(f.view.shutterCaption, QStringLiteral("Close Shutter"));
    EXPECT_EQ(f.view.startStop, QStringLiteral("STOP"));
    EXPECT_FALSE(f.ctl.StartStopPending);

    // Again while running: closes it, the run goes on.
    f.forget();
    f.ctl.cmdShutter_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("U0"), 1);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
    EXPECT_EQ(f.view.shutterCaption, QStringLiteral("Open Shutter"));
}

TEST(UpdateCycle, ShutterNotReadYetCountsAsClosed) {
    // The plain fixture is used because the tick in Ready would already have read the shutter.
    MonitorFixture f;
    f.start();
    EXPECT_FALSE(f.ctl.ShutterState.has_value());
    f.ctl.cmdShutter_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("U1"), 1);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
}

TEST(UpdateCycle, FailedShutterReadShowsOpenAndTheNextRequestCloses) {
    Ready f;
    f.tamrix.shutterReadFails = true;
    f.ctl.tmrUpdate_Timer();
    // A failed read stores a marker and does not empty the state. The next click therefore sends
    // U0, while a shutter that was never read gets U1.
    EXPECT_EQ(f.ctl.ShutterState, std::optional<qint16>(Instrument::NoShutterReading));
    EXPECT_EQ(f.view.shutterCaption, QStringLiteral("Open Shutter"));
    // The refusal leaves a reply error; the instrument answers, so the next tick polls on.
    ASSERT_EQ(f.link.Comm_GetStatus(), StatusBadCommand);
    f.forget();
    f.tamrix.shutterReadFails = false;
    f.ctl.cmdShutter_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("P1"), 1);
    EXPECT_EQ(f.countSent("U0"), 1);
}

TEST(UpdateCycle, BusyLinkDefersEverything) {
    Ready f;
    f.ctl.cmdZero_Click();
    // A busy link makes the tick return before the readout. The flag is kept, and the first tick
    // after the link is free carries it out.
    f.link.Comm_SetStatus(StatusBusy);
    f.ctl.tmrUpdate_Timer();
    EXPECT_TRUE(f.sent().isEmpty());
    EXPECT_TRUE(f.ctl.ZeroPending);
    f.link.Comm_SetStatus(StatusOk);
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("S"), 1);
}

TEST(UpdateCycle, TickDuringATransactionReturnsAtOnce) {
    Ready f;
    // While the first command of the readout waits for its reply, a click and a tick arrive.
    f.pump.duringProcessing([&f] {
        f.ctl.cmdZero_Click();
        // This tick runs inside the outer one, which is still waiting for its reply. It has to
        // return at once, or a second readout would start in the middle of the first.
        f.ctl.tmrUpdate_Timer();
    });
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("P1"), 1); // no second readout
    EXPECT_EQ(f.countSent("S"), 1);  // the running tick took the request
    EXPECT_FALSE(f.ctl.ZeroPending);
}

TEST(UpdateCycle, TimeoutReconnectsInsteadOfReading) {
    Ready f;
    f.link.Comm_SetStatus(StatusTimeout);
    f.ctl.cmdZero_Click();
    f.ctl.tmrUpdate_Timer();
    // The tick is spent on reconnecting alone: no readout is taken, and the queued zero waits for
    // the next tick.
    EXPECT_EQ(f.sent(), (QByteArrayList{"@", "J"}));
    EXPECT_TRUE(f.ctl.ZeroPending);
    f.forget();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("S"), 1);

    // In mode 0 a timeout is left alone.
    f.forget();
    // With the mode off, the same status leads to neither a reconnect nor a readout.
    f.ctl.setRunMode(RunMode::Off);
    f.link.Comm_SetStatus(StatusTimeout);
    f.ctl.tmrUpdate_Timer();
    EXPECT_TRUE(f.sent().isEmpty());
}

TEST(UpdateCycle, FailedReconnectStopsPolling) {
    Ready f;
    // The instrument no longer answers, so the reconnect started by the timeout fails and takes
    // the link off line. Ticks after that send nothing.
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    f.link.Comm_SetStatus(StatusTimeout);
    f.ctl.tmrUpdate_Timer();
    EXPECT_FALSE(f.link.Comm_IsOnline());
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    f.forget();
    f.ctl.tmrUpdate_Timer();
    EXPECT_TRUE(f.sent().isEmpty());
}

TEST(UpdateCycle, TicksOfARunThatFileNoReadingTellTheCharts) {
    Ready f;
    // Counts the calls afresh each time it is used. After forget() the count starts from 0 again.
    const auto missed = [&f] { return f.log.calls.count(QStringLiteral("ReadingsMissed")); };
    // Ready: nothing is plotted, so nothing is missed.
    f.link.Comm_SetStatus(StatusTimeout);
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(missed(), 0);

    f.ctl.setRunMode(RunMode::Running);
    f.forget();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(missed(), 0);            // a good reading
    f.link.Comm_SetStatus(StatusBusy); // a tick overlapping a transaction misses nothing
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(missed(), 0);

    // The instrument goes away: the timed-out tick, the failed reconnect, and every tick off
    // line after it.
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    // Clears the busy status set above; otherwise the next tick would return early and never reach
    // the readout that has to time out.
    f.link.Comm_SetStatus(StatusOk);
    f.ctl.tmrUpdate_Timer(); // the readout times out
    EXPECT_EQ(missed(), 1);
    f.ctl.tmrUpdate_Timer(); // the reconnect fails
    EXPECT_EQ(missed(), 2);
    ASSERT_FALSE(f.link.Comm_IsOnline());
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(missed(), 3);
    // Losing the instrument does not end the run; each tick without a reading is only reported to
    // the charts.
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
}

TEST(UpdateCycle, ModeZeroReadsButSkipsTheShutterAndStartStop) {
    Ready f;
    f.ctl.setRunMode(RunMode::Off);
    // The request stays pending, because start and stop are skipped while the mode is off.
    f.ctl.cmdStartStop_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.countSent("P1"), 1);
    EXPECT_EQ(f.countSent("U?"), 0);
    EXPECT_TRUE(f.ctl.StartStopPending);
}

TEST(ReadTamrix, FilesRoundedValuesAndAdvancesOnlyWhileRunning) {
    Ready f;
    // To three decimals 0.0005 lies halfway between 0.000 and 0.001, and the even neighbour is 0.
    f.tamrix.rate = 0.0005; // halves go to the even neighbour
    f.tamrix.freq[2] = 5.77e6;
    f.ctl.ReadTamrix();
    // Outside a run the reading is filed in the current slot, but the index stays, so the next
    // reading overwrites it.
    EXPECT_EQ(f.history.HistIndex, 1);
    EXPECT_EQ(f.history.ChanHistory[1][2], 0);
    EXPECT_EQ(f.history.ChanFreq[2], 5.77e6);
    EXPECT_EQ(f.history.AvgHistory[1][1], 0.0005); // averages are kept as read

    f.ctl.setRunMode(RunMode::Running);
    // Halfway between 0.001 and 0.002, this goes up to the even 0.002, the opposite direction to
    // the case above.
    f.tamrix.rate = 0.0015;
    f.tamrix.freq[2] = 5.76e6;
    // Puts the start of the run 12.3456 seconds back. The history keeps that time as 12.346, while
    // the readout shows whole seconds.
    f.cmds.SetRunStart(f.clock.secondsSinceMidnight() - 12.3456);
    f.forget();
    f.ctl.ReadTamrix();
    EXPECT_EQ(f.history.AvgHistory[1][0], 12.346);
    EXPECT_EQ(f.history.ChanHistory[1][0], 12.346);
    EXPECT_EQ(f.history.ChanHistory[1][2], 0.002);
    EXPECT_EQ(f.history.ChanHistory[1][4], 0); // no sensor 4: kept as cleared
    EXPECT_EQ(f.history.HistIndex, 2);
    EXPECT_EQ(f.log.calls, QStringList{"UpdateGraph"}); // logging is off
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:00:12"));
}

TEST(ReadTamrix, HistoryWrapsAfterFiveHundredReadings) {
    Ready f;
    f.ctl.setRunMode(RunMode::Running);
    // The slots run from 1 to 500. The 500th reading fills the last one, sets the index back to 1
    // and marks the history as wrapped; the next reading overwrites slot 1.
    for (int n = 1; n <= 500; ++n) f.ctl.ReadTamrix();
    EXPECT_EQ(f.history.HistIndex, 1);
    EXPECT_TRUE(f.history.HistWrapped);
    f.ctl.ReadTamrix();
    EXPECT_EQ(f.history.HistIndex, 2);
    EXPECT_EQ(f.history.AvgHistory[1][2], 1.0);
}

TEST(ReadTamrix, FailedReadoutLeavesTheSlot) {
    Ready f;
    f.ctl.setRunMode(RunMode::Running);
    f.link.Comm_SetStatus(StatusBusy);
    // Called directly, this skips the busy check of the tick, so the readout itself fails. The
    // index must not move, or the history would keep a slot with no reading.
    f.ctl.ReadTamrix();
    EXPECT_EQ(f.history.HistIndex, 1);
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Get Data Error")});
}

TEST(ReadTamrix, LogsOnlyInsideTheLogWindow) {
    struct Case {
        // Both ends belong to the window: 300 is logged and 300.5 is not. A window from 0 to 0
        // logs nothing, even at 0 seconds.
        qint32 start, end;
        double elapsed;
        bool logged;
    } cases[] = {{0, 300, 0, true},
                 {0, 300, 300, true},
                 {0, 300, 300.5, false},
                 {10, 300, 9.9, false},
                 {0, 0, 0, false}};
    for (const auto& c : cases) {
        Ready f;
        f.dataLog.Type = 1;
        f.dataLog.Start = c.start;
        f.dataLog.End = c.end;
        f.ctl.setRunMode(RunMode::Running);
        // Moves the start of the run back and leaves the clock alone, so the reading falls at the
        // elapsed time of the case.
        f.cmds.SetRunStart(f.clock.secondsSinceMidnight() - c.elapsed);
        f.forget();
        f.ctl.ReadTamrix();
        EXPECT_EQ(f.log.calls.contains("UpdateDataLog"), c.logged)
            << c.start << " " << c.end << " " << c.elapsed;
    }
}
