// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against the real simulator over loopback TCP.
#include "FakeDialogs.h"
#include "SimProcess.h"
#include "commands/Instrument.h"
#include "films/frmStatus.h"
#include "link/Link.h"
#include "monitor/NoMenuWindows.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/NoDataLogRecorder.h"
#include "monitor/core/NoLivePlot.h"
#include "monitor/core/ViewSettings.h"
#include "monitor/frmMain.h"
#include "platform/HelpViewer.h"
#include "platform/QtEventPump.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

struct NoHelp : HelpViewer {
    void showContents(const QString&) override {}
};

// Each test gets its own simulator, link and window. Members are built top to bottom and destroyed
// in reverse, so the window, which uses the others, stays last and goes first.
struct SimWindow : ::testing::Test {
    sim::SimProcess sim;
    QtEventPump pump;
    SystemClock clock;
    fakes::FakeDialogs dialogs;
    QtTcpClient tcp;
    Link link{pump, clock, dialogs};
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    History history;
    DataLogSettings dataLog;
    NoLivePlot plot;
    NoDataLogRecorder recorder;
    frmStatus status{pump};
    NoMenuWindows windows;
    NoHelp help;
    ViewSettings viewSettings;
    // The list stops after pump, so the settings callbacks and the observer that may follow keep
    // the defaults of MonitorParts.
    MonitorParts parts{link,     cmds,   history, dataLog, viewSettings, plot,
                       recorder, status, dialogs, clock,   pump};
    frmMain window{parts, windows, help};

    void SetUp() override {
        const QString line = sim.start(
            {"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08", "--sensors", "3", "--rate", "20"});
        ASSERT_TRUE(line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) << line.toStdString();
        link.Comm_SetSocketControl(&tcp);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = line.section(QLatin1Char(':'), -1);
    }
    void TearDown() override { sim.stop(); }

    QString box(int k) const {
        // findChild returns null for an unknown name and the result is used unchecked, so k must
        // be the number of an existing box.
        return window.findChild<QLineEdit*>(QStringLiteral("TxtData_%1").arg(k))->text();
    }
    QPushButton* button(const char* name) const {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Ticks as the timer would, a quarter second apart, until done() or the bound.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 60) {
        // Ticks first and asks after, so done() is looked at only once a tick has run. The default
        // 60 ticks make about 15 seconds, longer if the ticks themselves take time. With a done()
        // that stays false it serves as a plain wait that keeps polling.
        for (int n = 0; n < maxTicks; ++n) {
            // timeout is a private signal that cannot be emitted from outside QTimer; calling it
            // by name reaches the connected slots, whether or not the timer is running.
            QMetaObject::invokeMethod(window.findChild<QTimer*>(QStringLiteral("tmrUpdate")),
                                      "timeout");
            if (done()) return true;
            // waitForEvents may return before its time is up, so this timer, not the call,
            // measures the quarter second. Pumping instead of sleeping lets socket and timer
            // events through.
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(250);
            while (pause.isActive()) pump.waitForEvents(250);
        }
        return false;
    }
};

} // namespace

TEST_F(SimWindow, ConnectsListsFilmsAndRunsFromStartToStop) {
    ASSERT_TRUE(window.cycle().Form_Load());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    auto* list = window.findChild<QComboBox*>(QStringLiteral("cboFilms"));
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), QStringLiteral("FILM_1__"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();
    window.cycle().readouts().setDisplay(1);

    ASSERT_TRUE(tickUntil([&] { return cmds.GetSelectedFilm() == 1; }));
    EXPECT_EQ(box(9), QStringLiteral("1.000"));
    EXPECT_EQ(box(6), QStringLiteral("OFF"));

    // Opening the shutter starts the run; the rate comes up and the clock runs.
    button("cmdShutter")->click();
    ASSERT_TRUE(tickUntil([&] { return window.cycle().RunMode() == RunMode::Running; }));
    EXPECT_EQ(button("cmdShutter")->text(), QStringLiteral("Close Shutter"));
    EXPECT_EQ(button("cmdStartStop")->text(), QStringLiteral("STOP"));
    // Both must hold at the same look. A blank box converts to 0 and so counts as not yet there.
    ASSERT_TRUE(tickUntil([&] { return box(1).toDouble() > 1 && box(10) != "0:00:00"; }));
    EXPECT_GT(box(3).toDouble(), 0);
    EXPECT_GT(history.HistIndex, 1);
    EXPECT_FALSE(box(11).isEmpty());

    button("cmdStartStop")->click();
    ASSERT_TRUE(tickUntil([&] { return window.cycle().RunMode() == RunMode::Ready; }));
    EXPECT_EQ(button("cmdStartStop")->text(), QStringLiteral("START"));
    EXPECT_EQ(list->count(), 9);
    EXPECT_FALSE(status.isVisible());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();
    window.close();
}

// Not there at start, switched on five seconds later, then killed and started again in the
// middle of a run: the window finds it each time by itself, files nothing while it is away,
// and the run goes on.
TEST_F(SimWindow, FindsTheInstrumentByItselfAndARunGoesOnAcrossALoss) {
    const QString port = link.comm.EPort;
    // The restart must use the port the link already has, so it is passed by number here where
    // SetUp passed 0.
    const QStringList simArgs = {
        "--tcp", "127.0.0.1:" + port, "--version", "TAMRIX 4.08", "--sensors", "3", "--rate", "20"};
    sim.stop();
    // Form_Load succeeds even with nobody listening; being off line shows in the title and status
    // bar instead.
    ASSERT_TRUE(window.cycle().Form_Load());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tamrix Comm - [Off Line]"));
    auto* state = window.findChild<QLabel*>(QStringLiteral("lblLinkState"));
    EXPECT_TRUE(state->text().startsWith("Off line: connection refused by 127.0.0.1:" + port))
        << state->text().toStdString();
    // The lambda never gives true, so all 20 ticks run: 20 x 250 ms is the five seconds.
    ASSERT_FALSE(tickUntil([] { return false; }, 20)); // five seconds away
    ASSERT_FALSE(link.Comm_IsOnline());

    ASSERT_FALSE(sim.start(simArgs).isEmpty());
    // Within the two seconds between tries (and the try itself).
    ASSERT_TRUE(tickUntil([&] { return link.Comm_IsOnline(); }, 14));
    ASSERT_TRUE(tickUntil([&] { return cmds.GetSelectedFilm() == 1; }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();

    window.cycle().readouts().setDisplay(1);
    button("cmdShutter")->click();
    ASSERT_TRUE(tickUntil([&] { return history.HistIndex > 4 && box(1).toDouble() > 1; }));
    // Taken before the loss and compared after it: an equal value shows that the same run went on,
    // where a second start would show as a different time.
    const double runStart = cmds.readings.RunStart;
    auto* rate = window.findChild<QLineEdit*>(QStringLiteral("TxtData_1"));
    EXPECT_TRUE(rate->property("current").toBool());

    sim.stop();
    ASSERT_TRUE(tickUntil([&] { return !link.Comm_IsOnline(); }, 12));
    // Read only once the link is off line, since readings may still be filed between the stop and
    // its discovery.
    const int slot = history.HistIndex;
    const QString lastRate = box(1);
    tickUntil([] { return false; }, 8);
    EXPECT_EQ(history.HistIndex, slot); // nothing filed while it is away
    // The text stays and only the property changes, so the old rate remains readable but is marked
    // as not current.
    EXPECT_EQ(box(1), lastRate);
    EXPECT_FALSE(rate->property("current").toBool());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tamrix Comm - [Off Line]"));
    EXPECT_TRUE(state->text().contains(QStringLiteral("reconnecting in")))
        << state->text().toStdString();

    ASSERT_FALSE(sim.start(simArgs).isEmpty());
    // Waits for a new reading, not just for the link, so readings are being filed again before the
    // checks below.
    ASSERT_TRUE(tickUntil([&] { return history.HistIndex > slot; }, 20));
    EXPECT_EQ(window.cycle().RunMode(), RunMode::Running);
    EXPECT_EQ(cmds.readings.RunStart, runStart);
    EXPECT_TRUE(rate->property("current").toBool());
    EXPECT_EQ(button("cmdStartStop")->text(), QStringLiteral("STOP"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();
    window.close();
}

// Every 13th reply spoilt: polling never stops, and the status bar tells the last error.
TEST_F(SimWindow, SpoiltRepliesNeverStopPolling) {
    sim.stop();
    const QString first = sim.start({"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08",
                                     "--sensors", "3", "--rate", "20", "--corrupt-every", "13"});
    ASSERT_TRUE(first.startsWith(QStringLiteral("tcp 127.0.0.1:"))) << first.toStdString();
    // The new simulator has a port of its own, which must be set before Form_Load connects.
    link.comm.EPort = first.section(QLatin1Char(':'), -1);
    ASSERT_TRUE(window.cycle().Form_Load());
    window.cycle().readouts().setDisplay(1);
    auto* rate = window.findChild<QLineEdit*>(QStringLiteral("TxtData_1"));
    int current = 0;
    tickUntil(
        [&] {
            // The bool adds 1 or 0, so current counts the ticks that ended with a fresh rate.
            // Returning false makes all 40 ticks run.
            current += rate->property("current").toBool();
            return false;
        },
        40);
    // Half of the 40 ticks is the floor, which leaves room for those spoilt by a bad reply.
    EXPECT_GE(current, 20);
    EXPECT_TRUE(link.Comm_IsOnline());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lblLinkState"))
                    ->text()
                    .contains(QStringLiteral("last error: Checksum Error")));
    window.close();
}
