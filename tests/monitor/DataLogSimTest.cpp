// SPDX-License-Identifier: GPL-3.0-or-later
// Logged runs of the real window against the simulator over loopback TCP, each log compared
// byte for byte with the file the readings the window took call for.
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "commands/Instrument.h"
#include "films/frmStatus.h"
#include "link/Link.h"
#include "monitor/NoMenuWindows.h"
#include "monitor/core/DataLog.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/NoLivePlot.h"
#include "monitor/core/ViewSettings.h"
#include "monitor/frmMain.h"
#include "platform/HelpViewer.h"
#include "platform/QtEventPump.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct NoHelp : HelpViewer {
    void showContents(const QString&) override {}
};

// The link waits on the real clock; the run itself (elapsed times, log interval, the times in
// the log) on a clock that moves 0.25 s a tick, so the lines due are known exactly while their
// values are whatever the simulator measured.
struct LoggedSimRun : ::testing::Test {
    sim::SimProcess sim;
    QtEventPump pump;
    SystemClock linkClock;
    FakeClock clock{10 * 3600.0};
    FakeDialogs dialogs;
    QtTcpClient tcp;
    Link link{pump, linkClock, dialogs};
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    History history;
    DataLogSettings dataLog;
    ScratchDir dir;
    DataLog recorder{{dataLog, history, cmds, films, link, dialogs, clock, pump}};
    NoLivePlot plot;
    frmStatus status{pump};
    NoMenuWindows windows;
    NoHelp help;
    ViewSettings viewSettings;
    MonitorParts parts{link,     cmds,   history, dataLog, viewSettings, plot,
                       recorder, status, dialogs, clock,   pump};
    frmMain window{parts, windows, help};

    QByteArray expected; // what the log must hold by now
    double lastLine = 0; // elapsed time of the last data line due

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString line = sim.start(
            {"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08", "--sensors", "3", "--rate", "20"});
        ASSERT_TRUE(line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) << line.toStdString();
        link.Comm_SetSocketControl(&tcp);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = line.section(QLatin1Char(':'), -1);
        dataLog.File = dir.path(QStringLiteral("tamrix.txt"));
        // The test ticks the window itself, on its own clock.
        window.findChild<QTimer*>(QStringLiteral("tmrUpdate"))->blockSignals(true);
        ASSERT_TRUE(window.cycle().Form_Load());
        tick(); // the first film becomes active
        ASSERT_EQ(cmds.GetSelectedFilm(), 1);
    }
    void TearDown() override {
        window.close();
        sim.stop();
    }

    QPushButton* button(const char* name) const {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // One update cycle, a little real time after the previous one so the readings move on.
    void tick() {
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(60);
        while (pause.isActive()) pump.waitForEvents(60);
        clock.advance(0.25);
        window.cycle().tmrUpdate_Timer();
        if (window.cycle().RunMode() == RunMode::Running || justStopped()) noteReading();
    }
    bool justStopped() {
        const bool was = m_running;
        m_running = window.cycle().RunMode() == RunMode::Running;
        return was && !m_running;
    }
    // The reading the tick filed, as the log must show it when a line is due.
    void noteReading() {
        if (history.HistIndex == 1) return; // the START tick: its reading was taken before
        const auto i = size_t(history.HistIndex - 1);
        const double t = history.AvgHistory[i][0];
        if (t < dataLog.Start || t > dataLog.End || dataLog.Start == dataLog.End) return;
        if (t - lastLine < dataLog.Interval) return;
        lastLine = t;
        const auto f = [](double v, int decimals) { return QByteArray::number(v, 'f', decimals); };
        QByteArray line =
            f(t, 2) + '\t' + f(history.AvgHistory[i][2], 3) + '\t' + f(history.AvgHistory[i][1], 2);
        for (int j = 1; j <= 3; ++j)
            line += '\t' + f(cmds.readings.Thick[j], 3) + '\t' +
                    f(history.ChanHistory[i][size_t(j)], 2) + '\t' +
                    f(history.ChanFreq[size_t(j)], 1);
        expected += line + "\r\n";
    }
    QByteArray stamp() const {
        return "Date: 3/14/26   Time: " + clock.now().time().toString("H:mm:ss").toLatin1() +
               "   Film: " + films[cmds.GetSelectedFilm()].FilmName.toLatin1();
    }
    // START (by `start`), `ticks` readings, ready to be ended.
    void begin(QPushButton* start, int ticks) {
        if (dataLog.Type == 1) expected.clear();
        start->click();
        tick();
        ASSERT_EQ(window.cycle().RunMode(), RunMode::Running);
        m_running = true;
        lastLine = 0;
        expected += "Start:   " + stamp() + "\r\n\r\n";
        expected += "Time\tAvgThk\tAvgRate\tThk1\tRate1\tFreq1\tThk2...\r\n\r\n";
        for (int k = 0; k < ticks; ++k) tick();
    }
    void stop() {
        button("cmdStartStop")->click();
        tick();
        ASSERT_EQ(window.cycle().RunMode(), RunMode::Ready);
        expected += "\r\nEnd:     " + stamp() + "\r\n\r\n\r\n";
        tick(); // the film list was read again: the first film becomes active again
    }
    void closedBy(const std::function<void()>& close) {
        const QByteArray end = "\r\nEnd:     " + stamp() + "\r\n\r\n\r\n";
        close();
        expected += end;
        EXPECT_EQ(window.cycle().RunMode(), RunMode::Closing);
    }
    std::string logged() const { return dir.read(QStringLiteral("tamrix.txt")).toStdString(); }

private:
    bool m_running = false;
};

} // namespace

TEST_F(LoggedSimRun, OverwriteTwiceKeepsTheSecondRunOnly) {
    dataLog.Type = 1;
    dataLog.Start = 1;
    dataLog.End = 3;
    dataLog.Interval = 1;
    begin(button("cmdShutter"), 19); // opening the shutter starts the run
    stop();
    ASSERT_EQ(logged(), expected.toStdString());
    const int firstRunLines = int(expected.count("\r\n"));
    EXPECT_EQ(firstRunLines, 4 + 3 + 4); // start and header, 1 s to 3 s, end block

    clock.advance(60);
    begin(button("cmdStartStop"), 13);
    closedBy([&] { window.close(); }); // the window's close box
    EXPECT_EQ(logged(), expected.toStdString());
    EXPECT_EQ(QByteArray::fromStdString(logged()).count("Start:"), 1);
    // Closing during the run asked first, and was answered Yes.
    EXPECT_EQ(dialogs.texts(), QStringList{"A run is in progress. Stop the run and exit?"});
}

TEST_F(LoggedSimRun, AppendThreeTimesKeepsEveryRun) {
    dataLog.Type = 2;
    dataLog.Interval = 1;
    begin(button("cmdShutter"), 11);
    stop();

    // Changed between runs, as the data log window would: a narrower window, a longer
    // interval, another film.
    dataLog.Start = 1;
    dataLog.End = 4;
    dataLog.Interval = 2;
    auto* films = window.findChild<QComboBox*>(QStringLiteral("cboFilms"));
    films->setCurrentIndex(2);
    window.cycle().cboFilms_Click();
    tick();
    ASSERT_EQ(cmds.GetSelectedFilm(), 3);
    clock.advance(30);
    begin(button("cmdStartStop"), 19);
    stop();

    dataLog.Start = dataLog.End = 0; // no data lines, start and end still written
    begin(button("cmdStartStop"), 6);
    closedBy([&] { window.findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger(); });

    const QByteArray log = QByteArray::fromStdString(logged());
    EXPECT_EQ(logged(), expected.toStdString());
    EXPECT_EQ(log.count("Start:   "), 3);
    EXPECT_EQ(log.count("End:     "), 3);
    EXPECT_EQ(log.count("Film: FILM_3__"), 2);
    EXPECT_EQ(dialogs.texts(), QStringList{"A run is in progress. Stop the run and exit?"});
}
