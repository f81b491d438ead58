// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program against the real simulator over loopback TCP: what the charts hold and
// draw during a run, against the history it was plotted from.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "charts/ChartComponent.h"
#include "charts/ChartPanel.h"
#include "charts/ChartPlot.h"
#include "charts/core/ChartModel.h"
#include "charts/core/LiveCharts.h"
#include "charts/frmGraphSet.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace tamrix;

namespace {

// Runs the whole Program against a simulator process and checks its charts, menus and settings
// dialog. SetUp starts the simulator on a free port, takes the port from the line it prints,
// writes it into a Monitor.ini and starts the program from that. The tests then click the
// program's own buttons and menu items, and wait in a running event loop for the state they need.
// TearDown closes the window, destroys the program and stops the simulator last, so the program
// never outlives its peer.
bool waitUntil(const std::function<bool()>& done, int maxMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested again after each wait and before the clock, so a state reached
    // during the last wait still counts as success.
    while (!done()) {
        if (clock.elapsed() > maxMs) return false;
        // A nested event loop, not a sleep: the program runs in this same thread, and its timers
        // and sockets would stand still while the thread slept.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Gives the value a chart is expected to hold for a sample. With limits 0 and 10, 12 becomes 10
// and -1 becomes 0, while a value inside passes unchanged, so the tests can compare for exact
// equality.
double clip(double v, float lo, float hi) {
    return v > hi ? hi : v < lo ? lo : v;
}

struct ChartsAgainstSim : ::testing::Test {
    sim::SimProcess sim;
    fakes::ScratchDir dir;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    // A pointer, because the program can be built only once the simulator's port is known and
    // written to the settings file.
    std::unique_ptr<Program> program;

    void SetUp() override {
        // A rate inside the rate charts' limits, so that nothing is clipped.
        const QString line = sim.start(
            {"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08", "--sensors", "3", "--rate", "5"});
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // with program unset.
        ASSERT_TRUE(line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) << line.toStdString();
        const QByteArray port = line.section(QLatin1Char(':'), -1).toLatin1();
        const QString ini = dir.write("Monitor.ini", "[View]\r\nDisplay=1\r\nGraph=2\r\n"
                                                     "[CommSettings]\r\nCommType=2\r\n"
                                                     "EAddress=127.0.0.1\r\nEPort=" +
                                                         port + "\r\n");
        program =
            std::make_unique<Program>(fakes::foldersBeside(ini), ProgramServices{dialogs, shell});
        ASSERT_TRUE(program->start());
    }
    void TearDown() override {
        // The program is null when SetUp stopped before building it.
        if (program) program->window().close();
        program.reset();
        sim.stop();
    }
    QAction* item(const char* name) {
        return program->window().findChild<QAction*>(QString::fromLatin1(name));
    }
    // Screenshots for a person to look at, when TAMRIX_SHOTS names a folder.
    void shoot(QWidget& w, const QString& name) {
        const QString folder = qEnvironmentVariable("TAMRIX_SHOTS");
        if (!folder.isEmpty()) w.grab().save(folder + QLatin1Char('/') + name + ".png");
    }
};

} // namespace

TEST_F(ChartsAgainstSim, ChartsHoldEverySampleOfTheRunOnceAndDrawIt) {
    frmMain& window = program->window();
    LiveCharts& charts = program->charts();
    const History& h = program->history();
    window.resize(1120, 780);
    // The run is not started before the instrument reports film 1 as selected, which may take up
    // to ten seconds.
    ASSERT_TRUE(waitUntil([&] { return program->instrument().GetSelectedFilm() == 1; }, 10000));
    EXPECT_EQ(charts.Graph(), 2);
    EXPECT_TRUE(program->chartPanel().chart(2).isVisible());
    EXPECT_FALSE(program->chartPanel().chart(1).isVisible());

    window.findChild<QPushButton*>(QStringLiteral("cmdShutter"))->click();
    ASSERT_TRUE(waitUntil([&] { return h.HistIndex >= 25; }, 20000));
    // Between two ticks: every stored slot but the newest one is plotted.
    const int plotted = h.HistIndex - 2;
    // With HistIndex at 25, PlotIndex is 24 and the charts show 23 points: PlotIndex is the point
    // to be plotted next, one past the last shown.
    ASSERT_EQ(charts.PlotIndex(), h.HistIndex - 1);
    for (int k = 1; k <= 4; ++k) ASSERT_EQ(charts.chart(k).lastShown(1), plotted) << k;

    // This refers to the live readings, not to a copy. They hold still during the loop below
    // because no events are handled in it.
    const Readings& now = program->instrument().readings;
    for (int i = 1; i <= plotted; ++i) {
        const auto& avg = h.AvgHistory[size_t(i)];
        const auto& chan = h.ChanHistory[size_t(i)];
        const cGraph &w1 = charts.Graphs(1), &w2 = charts.Graphs(2), &w3 = charts.Graphs(3);
        // Chart 1 takes its times from the averages, charts 2 to 4 from entry 0 of the channel
        // history. Times are compared as they are; only Y is clipped.
        EXPECT_EQ(charts.chart(1).xValue(i), avg[0]) << i;
        EXPECT_EQ(charts.chart(1).yValue(1, i), clip(avg[1], w1.YMin(), w1.YMax())) << i;
        EXPECT_EQ(charts.chart(3).yValue(1, i), clip(avg[2], w3.YMin(), w3.YMax())) << i;
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(charts.chart(2).yValue(s, i), clip(chan[size_t(s)], w2.YMin(), w2.YMax()));
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(charts.chart(k).xValue(i), chan[0]);
        // The live thickness at the time of plotting: it only grows during the run.
        for (int s = 1; s <= 3; ++s) {
            const double y = charts.chart(4).yValue(s, i);
            // The present thickness is at least that of any earlier sample, so it serves as an
            // upper bound; the small margin allows for rounding.
            EXPECT_LE(y, now.Thick[s] + 1e-9);
            if (i > 1) {
                EXPECT_GE(y, charts.chart(4).yValue(s, i - 1));
            }
        }
    }
    // Without this and the next check, a run of nothing but zeros would pass the comparisons
    // above.
    EXPECT_GT(charts.chart(2).yValue(1, plotted), 1.0); // the rate came up
    EXPECT_LT(charts.chart(1).xValue(1), charts.chart(1).xValue(plotted));

    // What the chart on screen draws is what it holds.
    auto& shown = program->chartPanel().chart(2);
    QCoreApplication::processEvents();
    QCPGraph* g = shown.plot()->graph(0);
    // Handling events may have let another tick in, so the graph can hold more than the points
    // counted before. The count is therefore taken afresh and need only reach plotted.
    const int drawn = g->dataCount();
    ASSERT_GE(drawn, plotted);
    for (int i = 1; i <= drawn; ++i) {
        // QCustomPlot counts its data from 0 and the chart its points from 1, so entry 0 belongs
        // to point 1.
        EXPECT_EQ(g->data()->at(i - 1)->key, shown.xValue(i));
        EXPECT_EQ(g->data()->at(i - 1)->value, shown.yValue(1, i));
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();

    for (int k = 1; k <= 4; ++k) {
        window.setGraph(qint16(k));
        QCoreApplication::processEvents();
        shoot(window, QStringLiteral("chart_%1").arg(k));
    }
    item("mnuSetupGraphs")->trigger();
    auto* dialog = window.findChild<frmGraphSet*>();
    ASSERT_NE(dialog, nullptr);
    shoot(*dialog, QStringLiteral("frmGraphSet"));
}

TEST_F(ChartsAgainstSim, GraphMenuOpensOneSettingsDialogAndBringsItForward) {
    frmMain& window = program->window();
    item("mnuSetupGraphs")->trigger();
    // QPointer turns null when its object is deleted, which is how the check after closing can
    // tell that the dialog is gone.
    QPointer<frmGraphSet> first = window.findChild<frmGraphSet*>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    item("mnuSetupGraphs")->trigger();
    // Choosing the item again must reuse the open dialog; a second one would make this count 2.
    EXPECT_EQ(window.findChildren<frmGraphSet*>().size(), 1);

    first->close();
    // Closing only schedules the deletion. It is carried out here by hand, since processEvents
    // alone does not handle deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    item("mnuSetupGraphs")->trigger();
    EXPECT_EQ(window.findChildren<frmGraphSet*>().size(), 1);
    auto* second = window.findChild<frmGraphSet*>();
    EXPECT_TRUE(second->isVisible());

    // OK writes the four chart files beside Monitor.ini, the program's folder.
    second->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    for (const char* name : {"avg_dep.oc2", "ch_dep.oc2", "avg_thk.oc2", "ch_thk.oc2"})
        EXPECT_TRUE(dir.read(name).startsWith("Tamrix Chart Settings 1\n")) << name;
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ChartsAgainstSim, ViewMenuShowsOneChartAndMovesItsCheckMark) {
    ChartPanel& panel = program->chartPanel();
    // Asks the panel afresh at each call and lists every visible chart, so two charts shown at
    // once would fail the comparisons as well.
    auto shown = [&] {
        QList<int> out;
        for (int k = 1; k <= 4; ++k)
            if (panel.chart(k).isVisible()) out << k;
        return out;
    };
    const char* items[] = {"mnuGraphAvgRate", "mnuGraphChanRate", "mnuGraphAvgThk",
                           "mnuGraphChanThk"};
    EXPECT_EQ(shown(), QList<int>{2}); // Graph=2 from the settings file
    EXPECT_TRUE(item("mnuGraphChanRate")->isChecked());
    item("mnuGraphAvgThk")->trigger();
    EXPECT_EQ(shown(), QList<int>{3});
    EXPECT_EQ(program->charts().Graph(), 3);
    // The names are counted from 0, so the item of chart 3 is at k = 2.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(item(items[k])->isChecked(), k == 2) << items[k];
    // The item of the chart shown does nothing.
    item("mnuGraphAvgThk")->trigger();
    EXPECT_EQ(shown(), QList<int>{3});
    // Triggering a checkable action on its own would switch its mark off, so this shows that the
    // mark outlasts a second choice.
    EXPECT_TRUE(item("mnuGraphAvgThk")->isChecked());
    // A Graph naming no chart leaves chart and check mark as they are.
    program->window().setGraph(0);
    EXPECT_EQ(shown(), QList<int>{3});
    EXPECT_TRUE(item("mnuGraphAvgThk")->isChecked());
}
