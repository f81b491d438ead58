// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Runs the controller through start-up and shutdown against a scripted instrument and checks the
// commands sent, the calls logged, the messages told and the state left in the view. Form_Load
// sends @ and J, reads the films with A1?, A2? and so on, then the system parameters with B? and
// C?, and leaves film 1 queued for the first timer tick to select. Some tests replace
// instrument.handler to spoil or drop replies, and forget() clears what was recorded so that later
// checks see only what follows it. filmReads writes the film number as one digit, char(48 + i), so
// it holds for n up to 9.
QByteArrayList filmReads(int n) {
    QByteArrayList out;
    for (int i = 1; i <= n; ++i) out << "A" + QByteArray(1, char(48 + i)) + "?";
    return out;
}

} // namespace

TEST(Startup, OnlineReadsFilmsAndSystemThenTicksSelectFilmOne) {
    MonitorFixture f;
    ASSERT_TRUE(f.ctl.Form_Load());
    // The whole list is compared, so an extra command, a repeated query or a changed order fails
    // the test.
    const QByteArrayList expected =
        QByteArrayList{"@", "J"} + filmReads(9) + QByteArrayList{"B?", "C?"};
    EXPECT_EQ(f.sent(), expected);
    EXPECT_EQ(f.log.calls, (QStringList{"LoadSettings", "SetupGraphs",
                                        "ProgressShow Reading Tamrix Films", "ProgressHide"}));
    // Each step is the film number over nine, rounded to the nearest percent: film 5 gives 55.6
    // and so 56, where truncating would give 55.
    EXPECT_EQ(f.log.percents, (QList<int>{11, 22, 33, 44, 56, 67, 78, 89, 100}));
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    EXPECT_TRUE(f.view.shown);
    EXPECT_FALSE(f.view.busy);
    EXPECT_TRUE(f.view.online);
    ASSERT_EQ(f.view.films.size(), 9);
    EXPECT_EQ(f.view.films[0], QStringLiteral("FILM1___"));
    // Rows count from 0 and films from 1, so row 0 is film 1.
    EXPECT_EQ(f.view.selected, 0);
    // Loading only queues the selection; no D1 is among the commands expected above. The first
    // tick sends it.
    EXPECT_TRUE(f.ctl.FilmChangePending);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
    EXPECT_TRUE(f.view.timer);
    EXPECT_EQ(f.view.ticksAsked, 1); // the first reading right behind the parameters
    EXPECT_EQ(f.view.startStop, QStringLiteral("START"));
    EXPECT_EQ(f.view.startStopColour, QColor(0, 255, 0));
    EXPECT_EQ(f.cmds.SysParam[SysParams::Filter], 4);
    EXPECT_TRUE(f.dialogs.messages.empty());

    f.forget();
    f.ctl.tmrUpdate_Timer();
    const QByteArrayList sent = f.sent();
    // The tick takes its readout before it selects the film. Only the part from D1 on is compared:
    // select film 1, read its parameters again, then read the shutter.
    const auto d1 = sent.indexOf("D1");
    ASSERT_GE(d1, 0);
    EXPECT_EQ(sent.mid(d1), (QByteArrayList{"D1", "A1?", "U?"}));
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 1);
    EXPECT_FALSE(f.ctl.FilmChangePending);
    EXPECT_EQ(f.view.readout[9], QStringLiteral("1.500"));
}

TEST(Startup, NinetyNineFilmsAndTheVersionTextInTheCaption) {
    MonitorFixture f(6, "TAMRIX 4.10 ");
    f.start();
    // The version is the last four characters, ".10 "; the caption drops the blank.
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Ver. .10]"));
    // Without the trailing blank the last four characters are "4.10", so the caption shows the
    // whole version.
    MonitorFixture g(6, "TAMRIX 4.10");
    ASSERT_TRUE(g.ctl.Form_Load());
    EXPECT_EQ(g.view.caption, QStringLiteral("Tamrix Comm - [Ver. 4.10]"));
    EXPECT_EQ(g.view.films.size(), 99);
    EXPECT_EQ(g.log.percents.size(), 99);
    // Index 49 is the 50th film: 50 of 99 is 50.5 percent, which rounds to 51.
    EXPECT_EQ(g.log.percents[49], 51);
    EXPECT_EQ(g.log.percents.back(), 100);
    // This identification is only four characters long. The caption then has an empty version, but
    // the load goes through and still lists 99 films.
    MonitorFixture shortId(6, "V4.8");
    ASSERT_TRUE(shortId.ctl.Form_Load());
    EXPECT_EQ(shortId.view.caption, QStringLiteral("Tamrix Comm - [Ver. ]"));
    EXPECT_EQ(shortId.view.films.size(), 99);
}

// A film that fails is asked once more; one that fails twice keeps its place in the list (the
// rows are the film numbers) and is told without waiting, with its reason; the films after it
// and the system parameters are read all the same.
TEST(Startup, AFilmThatCannotBeReadIsAskedAgainToldAndPassed) {
    const QString unread = QStringLiteral("(not read)");
    const QStringList all = {"FILM1___", "FILM2___", "FILM3___", "FILM4___", "FILM5___",
                             "FILM6___", "FILM7___", "FILM8___", "FILM9___"};
    QStringList without4 = all;
    // Index 3 is the row of film 4. The placeholder replaces the name and does not shorten the
    // list, so the rows after it still match their film numbers.
    without4[3] = unread;
    const struct {
        const char* what;
        int spoilt; // how many of film 4's replies come with a bad checksum
        bool refused;
        QStringList films;
        const char* told; // empty: nothing told
    } cases[] = {
        {"one bad checksum", 1, false, all, ""},
        {"two bad checksums", 2, false, without4, "film 4: Checksum Error"},
        {"refused", 0, true, without4, "film 4: Bad Command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MonitorFixture f;
        // With the film gone from the simulated instrument, its query is refused with a Bad
        // Command reply and does not time out.
        if (c.refused) f.tamrix.films.remove(4);
        // The case is const, so the handler counts down a copy. With 1 the second ask gets a good
        // reply; with 2 both asks fail.
        int spoilt = c.spoilt;
        f.instrument.handler = [&](const QByteArray& cmd) {
            auto r = f.tamrix.answer(cmd);
            if (cmd == "A4?" && spoilt > 0 && r) {
                --spoilt;
                // Builds the complete frame and then flips the lowest bit of its last byte, so the
                // data arrives whole but the checksum does not match.
                r->raw = buildReplyFrame('A', r->data);
                r->raw->back() = char(r->raw->back() ^ 1);
            }
            return r;
        };
        ASSERT_TRUE(f.ctl.Form_Load());
        EXPECT_EQ(f.view.films, c.films);
        // Two in all three cases: a refusal is asked again just as a bad checksum is, and no film
        // gets a third try.
        EXPECT_EQ(f.countSent("A4?"), 2);
        EXPECT_EQ(f.countSent("A9?"), 1);
        EXPECT_EQ(f.countSent("B?"), 1);
        EXPECT_EQ(f.countSent("C?"), 1);
        // A value from the system parameters shows that the queries after the failed film were not
        // only sent but also stored.
        EXPECT_EQ(f.cmds.SysParam[SysParams::FreqMax], 6);
        if (*c.told) {
            // This has to be an ASSERT, because the next line indexes the first message.
            ASSERT_EQ(f.dialogs.messages.size(), 1u);
            const auto& m = f.dialogs.messages[0];
            EXPECT_TRUE(m.notice); // start-up does not wait for an answer
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("1 of the instrument's 9 films could not "
                                                         "be read:\nfilm 4: ")))
                << m.text.toStdString();
            EXPECT_TRUE(m.text.contains(QLatin1String(c.told))) << m.text.toStdString();
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.texts().join('|').toStdString();
        }
        EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
        EXPECT_TRUE(f.view.timer);
    }
}

// An instrument that stops answering in the middle of the list ends it there: two reply limits
// a film for the rest would hold the start-up up for minutes.
TEST(Startup, AnInstrumentThatStopsAnsweringEndsTheFilmList) {
    MonitorFixture f;
    // Answers the connection and the first two films, then stays silent. Silence leads to a
    // timeout, which ends the list, while a refusal or a bad checksum only costs that one film.
    f.instrument.handler = [&f](const QByteArray& cmd) {
        return cmd == "@" || cmd == "J" || cmd == "A1?" || cmd == "A2?"
                   ? f.tamrix.answer(cmd)
                   : std::optional<FakeReply>(FakeReply::none());
    };
    ASSERT_TRUE(f.ctl.Form_Load());
    // Film 3 gets no "(not read)" row here: the list stops at the last film that was read.
    EXPECT_EQ(f.view.films, (QStringList{"FILM1___", "FILM2___"}));
    // The silent film still gets its second ask; only after both time out is the rest of the list
    // given up, so A4? is never sent.
    EXPECT_EQ(f.countSent("A3?"), 2);
    EXPECT_EQ(f.countSent("A4?"), 0);
    ASSERT_FALSE(f.dialogs.messages.empty());
    EXPECT_TRUE(f.dialogs.messages[0].text.contains(QStringLiteral("film 3: Timeout")));
    EXPECT_TRUE(f.dialogs.messages[0].text.contains(QStringLiteral("stopped answering")));
    EXPECT_FALSE(f.progress.shown);
}

TEST(Startup, OffLineWithoutReconnecting) {
    MonitorFixture f;
    f.link.comm.AutoReconnect = 0;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    // Finding no instrument does not fail the load. The window opens off line in Ready mode,
    // without a timer and with an empty film list.
    ASSERT_TRUE(f.ctl.Form_Load());
    EXPECT_EQ(f.view.caption, QStringLiteral("Tamrix Comm - [Off Line]"));
    EXPECT_FALSE(f.view.online);
    EXPECT_TRUE(f.view.films.empty());
    EXPECT_TRUE(f.view.commMenu);
    EXPECT_FALSE(f.view.timer);
    EXPECT_EQ(f.view.ticksAsked, 0);
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    EXPECT_FALSE(f.log.calls.contains("ProgressShow Reading Tamrix Films"));

    EXPECT_EQ(f.view.linkState, QStringLiteral("Off line: no reply from 127.0.0.1:2101"));

    // Ticks do nothing off line; clicks only raise flags.
    f.forget();
    // The click only sets ZeroPending. The tick below sends nothing off line, so the request stays
    // queued.
    f.ctl.cmdZero_Click();
    f.clock.advance(30);
    f.ctl.tmrUpdate_Timer();
    EXPECT_TRUE(f.sent().isEmpty());
    EXPECT_TRUE(f.ctl.ZeroPending);
}

TEST(Startup, LoadWhileClosingEndsTheProgram) {
    MonitorFixture f;
    f.start();
    // Unloading puts the controller in Closing mode. A load after that must return false before it
    // sends a command or logs a call.
    f.ctl.Form_QueryUnload();
    f.forget();
    EXPECT_FALSE(f.ctl.Form_Load());
    EXPECT_TRUE(f.sent().isEmpty());
    EXPECT_TRUE(f.log.calls.isEmpty());
}

TEST(Startup, UnreadableRepliesAreReportedAndLeaveTheWindowUsable) {
    MonitorFixture f;
    // These replies are spoilt in their values, not in their framing: film 3 has no readable
    // Tooling, and the system reply has "ten" where a number belongs.
    f.tamrix.films[3] = "FILM3___ 2.700 x 1.080 1.500 0.000 90 63";
    f.tamrix.systemC = "5 6 0 ten 0 100 0";
    ASSERT_TRUE(f.ctl.Form_Load());
    EXPECT_EQ(f.view.films,
              (QStringList{"FILM1___", "FILM2___", "(not read)", "FILM4___", "FILM5___", "FILM6___",
                           "FILM7___", "FILM8___", "FILM9___"}));
    EXPECT_FALSE(f.progress.shown);
    // One message covers the films and one the system parameters, in the order they were read.
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_TRUE(f.dialogs.messages[0].text.contains(QStringLiteral("film 3: a value")));
    EXPECT_TRUE(f.dialogs.messages[0].text.contains(QStringLiteral("Tooling")));
    EXPECT_TRUE(f.dialogs.messages[1].text.startsWith(QStringLiteral("The system parameters")));
    EXPECT_EQ(f.dialogs.messages[1].title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(f.dialogs.messages[1].icon, MsgIcon::Exclamation);
    for (const auto& m : f.dialogs.messages) {
        EXPECT_TRUE(m.notice) << m.text.toStdString();
        EXPECT_EQ(m.about, f.link.where()) << m.text.toStdString();
    }
    EXPECT_EQ(f.cmds.SysParam[SysParams::FreqMax], 6); // stored before the bad value
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
    EXPECT_TRUE(f.view.timer);
    EXPECT_EQ(f.view.selected, 0);

    // A film change whose reply cannot be read is reported; the tick goes on.
    f.ctl.tmrUpdate_Timer(); // selects film 1 as queued at start-up
    f.forget();
    // Row 2 is film 3, the one whose reply cannot be read.
    f.view.selected = 2;
    f.ctl.cboFilms_Click();
    // A zero is queued as well, to show that the failed film change does not stop the requests
    // behind it on the same tick.
    f.ctl.cmdZero_Click();
    f.ctl.tmrUpdate_Timer();
    EXPECT_EQ(f.dialogs.messages.size(), 1u);
    // The request is dropped even though it failed; otherwise each following tick would try it and
    // report it again.
    EXPECT_FALSE(f.ctl.FilmChangePending);
    EXPECT_EQ(f.countSent("S"), 1);
    EXPECT_EQ(f.countSent("U?"), 1);
}

TEST(Startup, SystemQueryThatTimesOutSaysSo) {
    MonitorFixture f;
    // Only B? goes unanswered. The films are read normally, so the single message is about the
    // system parameters.
    f.instrument.handler = [&f](const QByteArray& c) {
        return c == "B?" ? FakeReply::none() : f.tamrix.answer(c);
    };
    ASSERT_TRUE(f.ctl.Form_Load());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.dialogs.messages[0].text.startsWith(
        QStringLiteral("The system parameters could not be read: Timeout.")));
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Ready);
}

// One spoilt reply to either query is asked once more, nothing told; the values are the
// instrument's.
TEST(Startup, ASpoiltSystemParameterReplyIsAskedOnceMore) {
    // Each query gets a fresh fixture, so a value read in the first round cannot hide a failure in
    // the second.
    for (const QByteArray query : {QByteArray("B?"), QByteArray("C?")}) {
        MonitorFixture f;
        bool spoil = true;
        f.instrument.handler = [&](const QByteArray& c) {
            auto r = f.tamrix.answer(c);
            if (c == query && spoil && r) {
                // Cleared at the first hit, so the repeated query gets the instrument's proper
                // reply.
                spoil = false;
                r->raw = buildReplyFrame('A', r->data);
                r->raw->back() = char(r->raw->back() ^ 1);
            }
            return r;
        };
        ASSERT_TRUE(f.ctl.Form_Load());
        EXPECT_TRUE(f.dialogs.messages.empty()) << query.data();
        EXPECT_EQ(f.cmds.SysParam[SysParams::FreqMax], 6) << query.data();
        EXPECT_EQ(f.cmds.SysParam[0], 2.5) << query.data();
    }
}

TEST(Shutdown, SavesSettingsThenEndsTheLoggedRun) {
    MonitorFixture f;
    // Logging is turned on so that closing has a logged run to end.
    f.dataLog.Type = 2;
    f.start();
    f.ctl.setRunMode(RunMode::Running);
    f.forget();
    // Set by hand, so that the check after closing can tell a timer left alone from one that was
    // stopped.
    f.view.timer = true;
    f.ctl.Form_QueryUnload();
    // The order counts: the settings are saved before the run is ended.
    EXPECT_EQ(f.log.calls, (QStringList{"SaveSettings", "RunEnd"}));
    EXPECT_EQ(f.ctl.RunMode(), RunMode::Closing);
    EXPECT_TRUE(f.view.closed);
    EXPECT_TRUE(f.view.timer); // closing leaves the timer to the window
    EXPECT_TRUE(f.sent().isEmpty());
}
