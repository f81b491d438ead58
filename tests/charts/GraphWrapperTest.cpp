// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartFixtures.h"
#include "ScratchDir.h"
#include "charts/core/cGraph.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using enum ChartAxisId;

// Checks the table of the four chart kinds and the cGraph wrapper that puts axis, grid, placement
// and file settings onto a ChartModel. The tests call the wrapper and read the result back from a
// RecordingChart, which also notes redraws and the files it is asked for, so no window is needed.
// Chart files live in a scratch folder, declared first because the wrapper is built from its path
// and the chart. Construction loads nothing: tests that need the files or emptied series call
// Init, InitChart or Cfg_Load themselves.
struct Wrapper : ::testing::Test {
    ScratchDir dir;
    RecordingChart chart{graphKind(1).Initial};
    cGraph w{graphKind(1), chart, dir.path({})};
};

} // namespace

// Chart numbers start at 1 while rows starts at 0, hence rows[k - 1] below; chart 0 is refused
// with out_of_range. A single series is drawn with width 2, six series with width 1.
TEST(GraphFamily, FourChartsWithTheirFilesSeriesAndTitles) {
    struct Row {
        const char *cls, *chart, *file;
        size_t series;
        const char *first, *title;
    } rows[] = {
        {"cAvgGraph", "oc2AvgRate", "avg_dep.oc2", 1, "Average Rate", "Average Rate (A/s)"},
        {"cChanGraph", "oc2ChanRate", "ch_dep.oc2", 6, "Sensor 1", "Sensor Rates (A/s)"},
        {"cAvgThkGraph", "oc2AvgThick", "avg_thk.oc2", 1, "Average Thickness",
         "Average Thickness (kA)"},
        {"cChanThkGraph", "oc2ChanThick", "ch_thk.oc2", 6, "Sensor 1", "Sensor Thickness (kA)"}};
    for (int k = 1; k <= 4; ++k) {
        const GraphKind& g = graphKind(k);
        const Row& r = rows[k - 1];
        EXPECT_EQ(g.ClassName, r.cls);
        EXPECT_EQ(g.ChartName, r.chart);
        EXPECT_EQ(g.SettingsFile, r.file);
        // Stops the test on a wrong count, because Series[0] is read right after it and must
        // exist.
        ASSERT_EQ(g.Initial.Series.size(), r.series);
        EXPECT_EQ(g.Initial.Series[0].Name, r.first);
        EXPECT_EQ(g.Initial.Header, r.title);
        EXPECT_EQ(g.Initial.Footer, "Elapsed Time (h:mm:ss)");
        EXPECT_EQ(g.Initial.axis(X).TimeFormat, "%H:%M:%S");
        EXPECT_EQ(g.Initial.LineWidth, r.series == 1 ? 2 : 1);
    }
    EXPECT_EQ(graphKind(4).Initial.Series[5].Name, "Sensor 6");
    EXPECT_THROW(graphKind(0), std::out_of_range);
}

TEST_F(Wrapper, SpacingsGiveGridLabelAndTickSpacing) {
    // The sign of a spacing is dropped and 0 becomes 1: -20 gives a grid and label spacing of 20
    // and a tick spacing of 2.
    struct Case {
        double set, grid;
    } xs[] = {{0, 1}, {-20, 20}, {20, 20}, {2.5, 2.5}};
    for (auto [set, grid] : xs) {
        // Put back to other values in each pass, so that the checks show setXDiv itself turning
        // automatic spacing off and choosing label method 1.
        chart.setAutoSpacing(X, 1);
        chart.setLabelMethod(X, 0);
        w.setXDiv(float(set));
        EXPECT_EQ(chart.axis(X).GridSpacing, grid) << set;
        EXPECT_EQ(chart.axis(X).LabelSpacing, grid) << set;
        EXPECT_DOUBLE_EQ(chart.axis(X).TickSpacing, grid / 10) << set;
        EXPECT_EQ(chart.axis(X).AutoSpacing, 0);
        EXPECT_EQ(chart.axis(X).LabelMethod, 1);
        EXPECT_EQ(w.XDiv(), float(grid));
    }
    // The Y spacing is set in whole numbers, but its ticks may be fractions: 7 gives 0.7.
    for (auto [set, grid] : {std::pair{0, 1}, {-3, 3}, {7, 7}}) {
        w.setYDiv(qint16(set));
        EXPECT_EQ(chart.axis(Y).GridSpacing, grid);
        EXPECT_EQ(chart.axis(Y).LabelSpacing, grid);
        EXPECT_DOUBLE_EQ(chart.axis(Y).TickSpacing, grid / 10.0);
        EXPECT_EQ(w.YDiv(), grid);
    }
}

TEST_F(Wrapper, YDivReadsHalvesToEvenAndInitChartAppliesIt) {
    for (auto [grid, div] : {std::pair{2.5, 2}, {3.5, 4}, {2.4, 2}, {0.5, 0}}) {
        chart.setGridSpacing(Y, grid);
        EXPECT_EQ(w.YDiv(), div) << grid;
    }
    // InitChart passes the rounded YDiv back to the chart: the grid of 2.5 becomes 2, and the
    // label spacing of 7 is overwritten with the same 2.
    chart.setGridSpacing(Y, 2.5);
    chart.setLabelSpacing(Y, 7);
    w.InitChart();
    EXPECT_EQ(chart.axis(Y).GridSpacing, 2);
    EXPECT_EQ(chart.axis(Y).LabelSpacing, 2);
    // A spacing below one half becomes 0 and so the grid of 1.
    chart.setGridSpacing(Y, 0.4);
    w.InitChart();
    EXPECT_EQ(chart.axis(Y).GridSpacing, 1);
    EXPECT_EQ(chart.axis(X).Annotation, 2);
}

TEST_F(Wrapper, GridEnableDrawsOnlyForOne) {
    // Being nonzero is not enough: 2 and -1 switch the grid off. The last row repeats 1 to show
    // that the grid comes back after those.
    for (auto [set, pattern, get] : {std::tuple{1, GridDrawn, 1},
                                     {2, GridNone, 0},
                                     {0, GridNone, 0},
                                     {-1, GridNone, 0},
                                     {1, GridDrawn, 1}}) {
        w.setXGrid_Enable(qint16(set));
        w.setYGrid_Enable(qint16(set));
        EXPECT_EQ(chart.axis(X).GridPattern, pattern) << set;
        EXPECT_EQ(chart.axis(Y).GridPattern, pattern) << set;
        EXPECT_EQ(w.XGrid_Enable(), get);
        EXPECT_EQ(w.YGrid_Enable(), get);
    }
    chart.setGridPattern(X, 3); // some other pattern of the chart's own
    // The getter looks for GridDrawn, so a pattern that is neither GridDrawn nor GridNone reads as
    // off.
    EXPECT_EQ(w.XGrid_Enable(), 0);
}

TEST_F(Wrapper, XwideMovesTheWindowFromTheChartsMinimumAndReInitEmptiesTheChart) {
    w.InitChart();
    chart.setAxisMin(X, 100);
    chart.setAxisMax(X, 160);
    // The right edge becomes the chart's own minimum plus the width, 100 + 300 = 400, and the 160
    // set before is lost.
    w.setXwide(300);
    EXPECT_EQ(chart.axis(X).Min, 100);
    EXPECT_EQ(chart.axis(X).Max, 400);
    EXPECT_EQ(w.Xwide(), 300);
    w.setXMin(50);
    EXPECT_EQ(chart.axis(X).Max, 400); // XMin alone moves only the left edge

    chart.setLastShown(1, 40);
    // The window restarts at 0 with the width of 300 set earlier, not with the 350 that now lie
    // between the edges at 50 and 400.
    w.ReInit();
    EXPECT_EQ(chart.axis(X).Min, 0);
    EXPECT_EQ(chart.axis(X).Max, 300);
    EXPECT_EQ(w.XMin(), 0);
    EXPECT_EQ(chart.lastShown(1), 0);
    EXPECT_EQ(chart.capacity(1), cGraph::Capacity);

    w.setYMin(-2);
    w.setYMax(12);
    EXPECT_EQ(chart.axis(Y).Min, -2);
    EXPECT_EQ(chart.axis(Y).Max, 12);
}

TEST_F(Wrapper, InitChartPlacesAndEmptiesEverySeries) {
    RecordingChart six{graphKind(2).Initial};
    cGraph w2{graphKind(2), six, dir.path({})};
    for (int s = 1; s <= 6; ++s) {
        // Values that InitChart has to replace; without them the checks below could pass on the
        // state of a fresh chart.
        six.setCapacity(s, 20);
        six.setFirstShown(s, 3);
        six.setLastShown(s, 10 + s);
    }
    w2.setGraphLeft(4);
    w2.setGraphTop(5);
    w2.setGraphWidth(600);
    w2.setGraphHeight(300);
    EXPECT_EQ(six.placement(), ChartModel::Placement{}); // reaches the chart at InitChart
    w2.InitChart();
    EXPECT_EQ(six.placement(), (ChartModel::Placement{4, 5, 600, 300}));
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(six.capacity(s), 500);
        EXPECT_EQ(six.firstShown(s), 1);
        EXPECT_EQ(six.lastShown(s), 0);
    }
}

TEST_F(Wrapper, CfgSaveWritesTheWindowFromZeroAndRestoresWindowAndCapacity) {
    w.Init();
    for (int i = 1; i <= 30; ++i) chart.setXValue(i, 400 + i);
    chart.setLastShown(1, 30);
    // The left edge goes first, because setXwide counts from the chart's minimum: 400 + 330 = 730.
    // In the other order setXMin would leave the right edge where it was.
    w.setXMin(400);
    w.setXwide(330);
    // Drops the redraws of the setup, so that the count below belongs to the save.
    chart.redraws.clear();

    // The file gets the window moved to 0, here 0 to 330, so that a saved chart does not open at
    // the time a run had reached. The chart itself must come out with its window, capacity and
    // points unchanged.
    ASSERT_TRUE(w.Cfg_Save());
    EXPECT_EQ(chart.axis(X).Min, 400);
    EXPECT_EQ(chart.axis(X).Max, 730);
    EXPECT_EQ(chart.capacity(1), 500);
    EXPECT_EQ(chart.lastShown(1), 30);
    EXPECT_EQ(chart.xValue(30), 430);
    EXPECT_EQ(chart.redraws.size(), 1); // one batch

    const QByteArray file = dir.read("avg_dep.oc2");
    EXPECT_TRUE(file.contains("\nX.Min=0\n")) << file.constData();
    EXPECT_TRUE(file.contains("\nX.Max=330\n"));
    EXPECT_FALSE(dir.exists("avg_dep.dat")); // never written

    // An unwritable place fails the save and still leaves the chart as it was.
    w.setCfg_Filename(dir.path("missing/avg_dep.oc2"));
    // The folder does not exist, so nothing can be written; the window has to be put back on this
    // path too.
    EXPECT_FALSE(w.Cfg_Save());
    EXPECT_EQ(chart.axis(X).Min, 400);
    EXPECT_EQ(chart.axis(X).Max, 730);
    EXPECT_EQ(chart.capacity(1), 500);
}

TEST_F(Wrapper, CfgSaveRestoresEverySeriesOfASixSeriesChart) {
    RecordingChart six{graphKind(2).Initial};
    cGraph w2{graphKind(2), six, dir.path({})};
    w2.Init();
    // Series 2, 3, 5 and 6 are not set here, yet they are expected to end with the 40 of series 1,
    // while series 4 keeps its own 30.
    six.setLastShown(1, 40);
    six.setLastShown(4, 30);
    ASSERT_TRUE(w2.Cfg_Save());
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(six.capacity(s), 500) << s;
        EXPECT_EQ(six.lastShown(s), s == 4 ? 30 : 40) << s;
    }
}

TEST_F(Wrapper, CfgLoadReadsTheDataFileThenTheSettingsFileBesideIt) {
    w.setCfg_Filename(dir.path("avg_dep.oc2"));
    // Neither file exists yet, but both are still asked for, the data file under the same name
    // with .dat in place of .oc2.
    w.Cfg_Load();
    EXPECT_EQ(chart.files, (QStringList{"data " + dir.path("avg_dep.dat"),
                                        "settings " + dir.path("avg_dep.oc2")}));

    dir.write("avg_dep.dat", "Tamrix Chart Data 1\nSeries=1\nPoints=3\n0\t1\n1\t2\n2\t4\n");
    dir.write("avg_dep.oc2", "Tamrix Chart Settings 1\nHeader=Deposition\nSeries=1\n"
                             "X.Min=0\nX.Max=120\nY.Min=-1\nY.Max=25\nY.GridSpacing=5\n");
    EXPECT_TRUE(w.Cfg_Load());
    EXPECT_EQ(chart.lastShown(1), 3);
    EXPECT_EQ(chart.yValue(1, 3), 4);
    EXPECT_EQ(chart.settings().Header, "Deposition");

    // Init loads the same pair, and empties the chart again for the run.
    w.Init();
    EXPECT_EQ(chart.lastShown(1), 0);
    EXPECT_EQ(chart.capacity(1), 500);
    EXPECT_EQ(chart.axis(X).Max, 120);
    EXPECT_EQ(chart.axis(Y).Max, 25);
    // The settings file gives Y.GridSpacing=5 and no label spacing; after Init the labels follow
    // the grid.
    EXPECT_EQ(chart.axis(Y).LabelSpacing, 5);
    EXPECT_EQ(w.Cfg_Filename(), dir.path("avg_dep.oc2"));
}

TEST_F(Wrapper, MissingOrDamagedSettingsFileGivesTheInitialSettings) {
    w.Init();
    EXPECT_EQ(chart.settings().Header, "Average Rate (A/s)");
    EXPECT_EQ(chart.settings().Footer, "Elapsed Time (h:mm:ss)");
    EXPECT_EQ(chart.axis(X).Max, 300);

    // Differs from the initial 10, so a failed load that merely left the chart alone would be
    // noticed.
    chart.setAxisMax(Y, 99);
    dir.write("avg_dep.oc2", "Tamrix Chart Settings 1\nY.Max=ten\n");
    dir.write("avg_dep.dat", "garbage");
    EXPECT_FALSE(w.Cfg_Load());
    EXPECT_EQ(chart.axis(Y).Max, 10);
    EXPECT_EQ(chart.settings().Header, "Average Rate (A/s)");
}

// Loading the files and emptying the series change the chart many times; batching must leave one
// redraw.
TEST_F(Wrapper, InitRedrawsOnce) {
    chart.redraws.clear();
    w.Init();
    EXPECT_EQ(chart.redraws.size(), 1);
}
