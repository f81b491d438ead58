// SPDX-License-Identifier: GPL-3.0-or-later
// The update cycle when the instrument fails: no value it did not send is shown or filed, a
// spoilt reply never stops polling, an instrument that is away is reached again by itself, and
// a close during start-up ends it.
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// A started window whose first tick has run, sensor rates shown.
struct Polling : MonitorFixture {
    explicit Polling(int sensors = 3) : MonitorFixture(sensors) {
        start();
        ctl.readouts().setDisplay(1);
        ctl.tmrUpdate_Timer();
        forget();
    }
    // One timer tick a quarter second after the last.
    void tick() {
        clock.advance(0.25);
        ctl.tmrUpdate_Timer();
    }
    // Ticks until done() or `seconds` of fake time have passed; true when done.
    bool tickFor(double seconds, const std::function<bool()>& done) {
        const double until = clock.elapsed() + seconds;
        while (clock.elapsed() < until) {
            tick();
            if (done()) return true;
        }
        return false;
    }
    // The instrument stops answering (serial: the line stays, nothing comes back) or comes
    // back, with deposition going on: every frequency falls a little per reading.
    void setAnswering(bool answering) {
        if (!answering) {
            instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
            return;
        }
        instrument.handler = [this](const QByteArray& c) {
            if (c.startsWith('P')) tamrix.freq[c.mid(1).toInt()] -= 0.5;
            return tamrix.answer(c);
        };
    }
};

FakeReply spoilt(const FakeReply& good) {
    FakeReply r = good;
    r.raw = buildReplyFrame(good.status, good.data);
    r.raw->back() = char(r.raw->back() ^ 1);
    return r;
}

} // namespace

TEST(LinkHealth, InstrumentGoneMidRunShowsNotCurrentAndFilesNothing) {
    Polling f;
    f.setAnswering(true);
    f.ctl.setRunMode(RunMode::Running);
    for (int n = 0; n < 4; ++n) f.tick();
    ASSERT_TRUE(f.view.current);
    const History before = f.history;
    const QString shown = f.view.readout[1];
    const double runStart = f.cmds.readings.RunStart;
    f.forget();

    f.setAnswering(false);
    f.tick();
    // One timeout, and the tick ends: a dead instrument is not asked twenty more things.
    EXPECT_EQ(f.sent(), QByteArrayList{"P1"});
    EXPECT_FALSE(f.view.current);
    EXPECT_EQ(f.view.readout[1], shown); // the last good value stays readable
    // Nothing plotted or logged: the charts only learn that a reading is missing.
    EXPECT_EQ(f.log.calls, QStringList{"ReadingsMissed"});
    EXPECT_EQ(f.history.HistIndex, before.HistIndex);
    EXPECT_EQ(f.history.AvgHistory, before.AvgHistory);
    EXPECT_EQ(f.history.ChanHistory, before.ChanHistory);
    EXPECT_TRUE(f.view.linkState.startsWith(QStringLiteral(
        "Connected: TCP 127.0.0.1:2101, Ver. 4.08 \u2014 last error: Timeout (P1) at ")))
        << f.view.linkState.toStdString();

    // The next tick tries to connect again, finds nobody, and says so.
    f.tick();
    EXPECT_FALSE(f.link.Comm_IsOnline());
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Off Line]"));
    EXPECT_FALSE(f.view.online);
    EXPECT_TRUE(f.view.timer);
    EXPECT_EQ(f.view.linkState,
              QStringLiteral("Off line: no reply from 127.0.0.1:2101 \u2014 reconnecting in 2 s"));
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    EXPECT_EQ(f.history.HistIndex, before.HistIndex);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
    EXPECT_EQ(f.cmds.readings.RunStart, runStart);
}

TEST(LinkHealth, SpoiltReplyOnAnyCommandOfATickPollsAgainWithinTwoTicks) {
    // The commands of one tick while the frequencies change: the readout, then the shutter.
    const QByteArrayList tick = {"P1", "L1", "N1", "P2", "L2", "N2",
                                 "P3", "L3", "N3", "M",  "O",  "U?"};
    for (const QByteArray& victim : tick) {
        for (char refusal : {'\0', 'B'}) {
            SCOPED_TRACE(victim.toStdString() + (refusal ? " refused" : " spoilt"));
            Polling f;
            int spoil = 1;
            f.instrument.handler = [&](const QByteArray& c) -> std::optional<FakeReply> {
                if (c.startsWith('P')) f.tamrix.freq[c.mid(1).toInt()] -= 0.5;
                auto good = f.tamrix.answer(c);
                if (c != victim || spoil-- <= 0) return good;
                return refusal ? FakeReply::refuse(refusal) : spoilt(*good);
            };
            f.tick(); // the fault
            ASSERT_EQ(spoil, 0);
            f.forget();
            f.tamrix.rate = 3.25;
            f.tick();
            f.tick();
            EXPECT_TRUE(f.view.current);
            EXPECT_EQ(f.view.readout[3], QStringLiteral("3.25"));
            EXPECT_TRUE(f.link.Comm_IsOnline());
            EXPECT_EQ(f.countSent("U?"), 2);
            EXPECT_TRUE(f.dialogs.messages.empty());
        }
    }
}

TEST(LinkHealth, ConnectWhoseSensorCountFailsPollsOn) {
    MonitorFixture f;
    f.instrument.handler = [&f](const QByteArray& c) -> std::optional<FakeReply> {
        if (c == "J") return spoilt(FakeReply::ok("3"));
        return f.tamrix.answer(c);
    };
    f.start();
    EXPECT_EQ(f.link.Comm_GetSensorCount(), 0);
    EXPECT_EQ(f.view.films.size(), 9); // films read: the link is idle
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.sent(), (QByteArrayList{"M", "O", "D1", "A1?", "U?"}));
    EXPECT_TRUE(f.view.current);
    EXPECT_EQ(f.view.readout[3], QStringLiteral("OFF"));
}

TEST(LinkHealth, AbsentAtStartThenConnectedWithinTheRetryPeriod) {
    MonitorFixture f;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    ASSERT_TRUE(f.ctl.Form_Load());
    EXPECT_TRUE(f.view.timer);
    const auto tick = [&f] {
        f.clock.advance(0.25);
        f.ctl.tmrUpdate_Timer();
    };
    // Five seconds without an instrument: a try every two seconds, told once.
    const double start = f.clock.elapsed();
    int tries = 0;
    while (f.clock.elapsed() - start < 5) {
        f.instrument.commands.clear();
        tick();
        tries += f.countSent("@");
    }
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    EXPECT_TRUE(f.view.linkState.startsWith(
        QStringLiteral("Off line: no reply from 127.0.0.1:2101 \u2014 reconnecting in ")));

    // Switched on: found at the next try, and the window comes up as start-up would have.
    f.instrument.handler = [&f](const QByteArray& c) { return f.tamrix.answer(c); };
    const double on = f.clock.elapsed();
    while (!f.link.Comm_IsOnline() && f.clock.elapsed() - on < 5) tick();
    EXPECT_LE(f.clock.elapsed() - on, ReconnectSchedule::FastInterval + 0.25 + 2);
    ASSERT_TRUE(f.link.Comm_IsOnline());
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    EXPECT_TRUE(f.view.online);
    EXPECT_EQ(f.view.films.size(), 9);
    // What went wrong while it was away stays readable.
    EXPECT_TRUE(f.view.linkState.startsWith(QStringLiteral(
        "Connected: TCP 127.0.0.1:2101, Ver. 4.08 \u2014 last error: Timeout (@) at ")))
        << f.view.linkState.toStdString();
    tick();
    EXPECT_TRUE(f.view.current);
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 1);
    EXPECT_EQ(f.dialogs.texts().size(), 1);
}

TEST(LinkHealth, RunGoesOnWhenTheInstrumentComesBack) {
    Polling f;
    f.setAnswering(true);
    f.ctl.setRunMode(RunMode::Running);
    const double runStart = f.cmds.readings.RunStart;
    for (int n = 0; n < 4; ++n) f.tick();
    const int slot = f.history.HistIndex;

    // Pulled out for a minute and a half: fast tries first, then every ten seconds.
    f.tcp.connected = false;
    f.tcp.reachable = false;
    ASSERT_TRUE(f.tickFor(2, [&f] { return !f.link.Comm_IsOnline(); }));
    EXPECT_TRUE(f.view.linkState.startsWith(
        QStringLiteral("Off line: connection refused by 127.0.0.1:2101 \u2014 reconnecting in ")))
        << f.view.linkState.toStdString();
    EXPECT_TRUE(f.dialogs.messages.empty()); // a refusal shows no box
    int connects = int(f.tcp.connects.size());
    f.tickFor(60, [] { return false; });
    EXPECT_NEAR(int(f.tcp.connects.size()) - connects, 30, 1);
    connects = int(f.tcp.connects.size());
    f.tickFor(30, [] { return false; });
    EXPECT_NEAR(int(f.tcp.connects.size()) - connects, 3, 1);
    EXPECT_EQ(f.history.HistIndex, slot); // nothing filed while away

    f.forget();
    f.tcp.reachable = true;
    ASSERT_TRUE(f.tickFor(10.5, [&f] { return f.link.Comm_IsOnline(); }));
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Running);
    EXPECT_EQ(f.sent(), (QByteArrayList{"@", "J"})); // no film list read, no new run
    EXPECT_TRUE(f.view.online);
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    f.tick();
    EXPECT_TRUE(f.view.current);
    EXPECT_EQ(f.history.HistIndex, slot + 1);
    EXPECT_EQ(f.cmds.readings.RunStart, runStart);
    // The elapsed time counts from the run's own start, across the time away.
    EXPECT_GT(f.history.AvgHistory[size_t(slot)][0], 90);
}

TEST(LinkHealth, WithoutAutoReconnectOffLineStaysOffLine) {
    Polling f;
    f.link.comm.AutoReconnect = 0;
    f.tcp.connected = false;
    f.tcp.reachable = false;
    f.tick();
    f.tick();
    ASSERT_FALSE(f.link.Comm_IsOnline());
    EXPECT_FALSE(f.view.timer);
    EXPECT_EQ(f.view.linkState, QStringLiteral("Off line: connection refused by 127.0.0.1:2101"));
    const qsizetype connects = f.tcp.connects.size();
    f.tcp.reachable = true;
    f.tickFor(30, [] { return false; });
    EXPECT_EQ(f.tcp.connects.size(), connects);
}

TEST(LinkHealth, CloseDuringStartUpEndsIt) {
    // During the connect: "@" is answered late, the close comes while it waits.
    MonitorFixture connecting;
    connecting.instrument.handler = [&](const QByteArray& c) -> std::optional<FakeReply> {
        if (c == "@") connecting.pump.schedule(0.1, [&] { connecting.ctl.Form_QueryUnload(); });
        if (c != "@") return connecting.tamrix.answer(c);
        FakeReply late = FakeReply::ok("TAMRIX 4.08");
        late.delay = 0.3;
        return std::optional<FakeReply>(late);
    };
    ASSERT_TRUE(connecting.ctl.Form_Load());
    EXPECT_EQ(connecting.sent(), QByteArrayList{"@"});
    EXPECT_TRUE(connecting.view.closed);
    EXPECT_EQ(connecting.ctl.RunMode(), RunMode::Closing);
    EXPECT_FALSE(connecting.log.calls.contains("ProgressShow Reading Tamrix Films"));
    EXPECT_TRUE(connecting.dialogs.messages.empty());
    EXPECT_FALSE(connecting.view.busy);

    // During the film list: the close comes while film 3 is read.
    MonitorFixture reading;
    reading.instrument.handler = [&](const QByteArray& c) {
        if (c == "A3?") reading.pump.duringProcessing([&] { reading.ctl.Form_QueryUnload(); });
        return reading.tamrix.answer(c);
    };
    ASSERT_TRUE(reading.ctl.Form_Load());
    EXPECT_EQ(reading.sent(), (QByteArrayList{"@", "J", "A1?", "A2?", "A3?"}));
    EXPECT_EQ(reading.log.calls,
              (QStringList{"LoadSettings", "SetupGraphs", "ProgressShow Reading Tamrix Films",
                           "SaveSettings", "ProgressHide"}));
    EXPECT_TRUE(reading.dialogs.messages.empty());
    reading.forget();
    reading.ctl.tmrUpdate_Timer();
    EXPECT_TRUE(reading.sent().isEmpty());
}

TEST(LinkHealth, CloseWhileTheFirstTickSelectsTheFilmShowsNoBox) {
    // The first tick selects film 1 and reads it back; a close during the selection leaves
    // that read to a stopped link, which must not hold the close up with an error box.
    MonitorFixture f;
    ASSERT_TRUE(f.ctl.Form_Load());
    f.instrument.handler = [&f](const QByteArray& c) {
        if (c == "D1") f.pump.duringProcessing([&f] { f.ctl.Form_QueryUnload(); });
        return f.tamrix.answer(c);
    };
    f.forget();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.sent().last(), QByteArray("D1"));
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Closing);
    EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.texts().join(u'|').toStdString();
}

TEST(LinkHealth, CloseDuringATickWithStartPendingStaysClosing) {
    Polling f;
    f.ctl.cmdStartStop_Click();
    f.instrument.handler = [&f](const QByteArray& c) {
        if (c == "U?") f.pump.duringProcessing([&f] { f.ctl.Form_QueryUnload(); });
        return f.tamrix.answer(c);
    };
    f.tick();
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Closing);
    EXPECT_EQ(f.sent().last(), QByteArray("U?"));
    EXPECT_FALSE(f.log.calls.contains("ProgressShow Reading Tamrix Films"));
}

// Another window's connect (a film transfer's) found the instrument away while the timer was
// stopped: the next tick shows the loss, and the tries go on from there.
TEST(LinkHealth, AnInstrumentLostByAnotherWindowsConnectIsShownOffLine) {
    Polling f;
    f.setAnswering(true);
    f.tick();
    ASSERT_TRUE(f.view.online);
    f.tcp.reachable = false;
    f.tcp.connected = false;
    EXPECT_FALSE(f.link.Comm_Connect());
    f.tick();
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Off Line]"));
    EXPECT_FALSE(f.view.online);
    EXPECT_FALSE(f.view.current);
    EXPECT_TRUE(f.view.linkState.endsWith(QStringLiteral("reconnecting in 2 s")))
        << f.view.linkState.toStdString();

    f.tcp.reachable = true;
    EXPECT_TRUE(f.tickFor(3, [&] { return f.view.online; }));
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
}

// One reply of a tick comes 1.8 to 3 s late, and the instrument answers the commands after it
// only once it has sent that one, as an instrument busy with it would. The reconnect that
// follows the timeout must take neither the late reply nor one that follows it for the
// identity: the version, the film count and the sensor count stay those of the instrument.
TEST(LinkHealth, LateReplyToAnyCommandOfATickNeverPassesForTheIdentity) {
    for (const QByteArray late : {"P1", "L1", "N1", "P3", "M", "O", "U?"}) {
        for (double delay : {1.8, 2.1, 2.5, 2.9}) {
            SCOPED_TRACE(late.toStdString() + " " + std::to_string(delay));
            MonitorFixture f;
            f.start();
            bool armed = true;
            double busyUntil = 0;
            f.instrument.handler = [&](const QByteArray& c) {
                auto r = f.instrument.replies.contains(c)
                             ? std::optional<FakeReply>(FakeReply::ok(f.instrument.replies[c]))
                             : f.tamrix.answer(c);
                const double now = f.clock.elapsed();
                if (armed && c == late && r) {
                    armed = false;
                    r->delay = delay;
                    busyUntil = now + delay;
                } else if (r && now < busyUntil) {
                    r->delay = busyUntil - now + 0.005;
                }
                return r;
            };
            for (int tick = 0; tick < 16; ++tick) {
                f.tamrix.freq[1] += 1; // rates and thicknesses are asked on every tick
                f.ctl.tmrUpdate_Timer();
                f.pump.waitForEvents(250);
            }
            EXPECT_FALSE(armed);
            EXPECT_TRUE(f.link.Comm_IsOnline());
            EXPECT_EQ(f.link.Comm_GetVersion(), QByteArray("4.08"));
            EXPECT_EQ(f.link.Comm_GetFilmCount(), 9);
            EXPECT_EQ(f.link.Comm_GetSensorCount(), 3);
            EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
        }
    }
}
