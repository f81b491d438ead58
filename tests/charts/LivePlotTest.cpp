// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartFixtures.h"
#include "ModeBits.h"
#include "ScratchDir.h"
#include "charts/core/GraphKind.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using enum ChartAxisId;

struct Plotting : ::testing::Test {
    ScratchDir dir;
    LiveChartsFixture f{dir.path({})};
    LiveCharts& live = *f.live;
    Plotting() { f.zero(); }

    void expectWindow(double lo, double hi) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(f.chart(k).axis(X).Min, lo) << k;
            EXPECT_EQ(f.chart(k).axis(X).Max, hi) << k;
        }
    }
    void expectSamePoints() {
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(f.xs(k), f.xs(1)) << k;
    }
};

} // namespace

TEST_F(Plotting, EachSampleIsDrawnByTheUpdateAfterTheOneThatStoredIt) {
    f.read(0.25, 2);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).lastShown(1), 0);
    f.read(0.5, 3, 0.1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).lastShown(1), 1);
    EXPECT_EQ(live.PlotIndex(), 2);

    f.read(0.75, 4, 0.2);
    // Point 2 is the sample of slot 2; chart 4 took the thickness read at plotting time.
    EXPECT_EQ(f.chart(1).xValue(2), 0.5);
    EXPECT_EQ(f.chart(1).yValue(1, 2), 3);
    EXPECT_EQ(f.chart(3).yValue(1, 2), 0.1);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(f.chart(2).yValue(s, 2), 3 + s);
        EXPECT_DOUBLE_EQ(f.chart(4).yValue(s, 2), 0.2 + s / 10.0);
    }
    expectSamePoints();

    // A run that ends after one reading shows nothing.
    f.zero();
    f.read(0.25, 2);
    EXPECT_EQ(f.chart(1).lastShown(1), 0);
}

TEST_F(Plotting, ValuesOutsideTheLimitsAreDrawnOnTheEdge) {
    f.read(0, 12.5, 7);
    f.read(0.25, -0.3, -1);
    f.read(0.5, 1);
    EXPECT_EQ(f.chart(1).yValue(1, 1), 10);
    EXPECT_EQ(f.chart(1).yValue(1, 2), 0);
    EXPECT_EQ(f.chart(3).yValue(1, 1), 5);
    EXPECT_EQ(f.chart(3).yValue(1, 2), 0);
    EXPECT_EQ(f.chart(2).yValue(6, 1), 10); // 18.5
    EXPECT_EQ(f.chart(2).yValue(1, 2), 0.7);

    // Limits changed in the chart itself are taken over by the next update.
    f.chart(1).setAxisMax(Y, 20);
    f.read(0.75, 12.5);
    f.read(1.0, 1);
    EXPECT_EQ(live.Graphs(1).YMax(), 20);
    EXPECT_EQ(f.chart(1).yValue(1, 4), 12.5);
}

TEST_F(Plotting, ScrollsByAQuarterWhenASampleReachesTheRightEdge) {
    f.read(299.75, 1);
    f.read(299.95, 1);
    f.read(300.2, 1);
    expectWindow(0, 300); // 299.95 is still inside
    f.read(300.45, 1);
    // 300.2 - 225 = 75.2, rounded to 75.
    expectWindow(75, 375);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(live.Graphs(k).XMin(), 75);

    // Halves go to the even second; every chart scrolls by its own width.
    live.Graphs(2).setXwide(100);
    f.read(375.5, 1);
    f.read(376, 1);
    EXPECT_EQ(f.chart(1).axis(X).Min, 150); // 375.5 - 225 = 150.5
    EXPECT_EQ(f.chart(2).axis(X).Min, 300); // 375.5 - 75 = 300.5
    EXPECT_EQ(f.chart(2).axis(X).Max, 400);
}

TEST_F(Plotting, TheWrapFrom500To1PlotsEverySampleOnce) {
    f.run(500);
    EXPECT_EQ(f.history.HistIndex, 1);
    EXPECT_TRUE(f.history.HistWrapped);
    EXPECT_EQ(f.chart(1).lastShown(1), 499);

    // The 501st sample goes into slot 1: this update plots slot 500, the next one slot 1.
    f.read(500 * 0.25, 5);
    EXPECT_EQ(f.chart(1).xValue(f.chart(1).lastShown(1)), 499 * 0.25);
    f.read(501 * 0.25, 5);
    EXPECT_EQ(f.chart(1).xValue(f.chart(1).lastShown(1)), 500 * 0.25);

    f.run(700, 502 * 0.25);
    const QList<double> xs = f.xs(1);
    for (qsizetype i = 1; i < xs.size(); ++i) ASSERT_EQ(xs[i] - xs[i - 1], 0.25) << i;
    EXPECT_EQ(xs.last(), 1200 * 0.25);
    expectSamePoints();
}

TEST_F(Plotting, AFullChartKeepsThePointsStillInTheWindow) {
    // 500 samples 0.25 s apart, window 300 s wide: 125 s of points, all still visible.
    f.run(501);
    EXPECT_EQ(f.chart(1).lastShown(1), 500);
    for (int k = 1; k <= 4; ++k) f.chart(k).redraws.clear();
    f.read(501 * 0.25, 5);
    // Only point 1 was dropped: 499 kept, then the new one.
    EXPECT_EQ(f.chart(1).lastShown(1), 500);
    EXPECT_EQ(f.chart(1).xValue(1), 0.25);
    EXPECT_EQ(f.chart(1).xValue(500), 500 * 0.25);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).redraws.size(), 2) << k; // batch, append

    // With a 100 s window the chart scrolls, and a full chart keeps only the points inside it.
    for (int k = 1; k <= 4; ++k) live.Graphs(k).setXwide(100);
    f.zero();
    f.run(501, 1000);
    const double xmin = live.Graphs(1).XMin();
    EXPECT_GT(xmin, 1000);
    f.read(1000 + 501 * 0.25, 5);
    const int n = f.chart(1).lastShown(1);
    EXPECT_EQ(f.chart(1).xValue(1), xmin);
    EXPECT_EQ(f.chart(1).xValue(n), 1000 + 500 * 0.25);
    EXPECT_EQ(n, int((1000 + 500 * 0.25 - xmin) / 0.25) + 1);
    EXPECT_EQ(f.chart(1).capacity(1), 500);
    expectSamePoints();
}

TEST_F(Plotting, SeveralSamplesIntoAFullChartGrowItsStoreRatherThanDropVisiblePoints) {
    f.run(500);
    EXPECT_EQ(f.chart(1).lastShown(1), 499);
    f.live->PlotData(3, 1); // not what the update cycle does, but the charts must take it
    EXPECT_EQ(f.chart(1).lastShown(1), 501);
    EXPECT_EQ(f.chart(4).capacity(1), 501);
    EXPECT_EQ(f.chart(1).xValue(1), 0.25);
}

TEST_F(Plotting, MissingReadingsBreakTheLineAndAreShadedOnEveryChart) {
    f.read(1.0, 2);
    f.read(1.25, 3);
    // The instrument is away for 43 s; every tick of the outage says so.
    live.readingsMissed();
    live.readingsMissed();
    f.read(44.25, 4);
    f.read(44.5, 5);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The last reading before, a point without a value, the first reading after.
        EXPECT_EQ(f.xs(k), (QList<double>{1.0, 1.25, 1.25, 44.25}));
        for (int s = 1; s <= f.chart(k).seriesCount(); ++s) {
            EXPECT_FALSE(std::isnan(f.chart(k).yValue(s, 2)));
            EXPECT_TRUE(std::isnan(f.chart(k).yValue(s, 3)));
            EXPECT_FALSE(std::isnan(f.chart(k).yValue(s, 4)));
        }
        EXPECT_EQ(f.chart(k).outages(), (std::vector<ChartModel::Span>{{1.25, 44.25}}));
    }
    EXPECT_EQ(f.chart(1).yValue(1, 4), 4);
    // Copied data holds the readings only.
    EXPECT_EQ(f.chart(1).shownPointsText().count(QLatin1Char('\n')), 1 + 3);
    f.read(44.75, 5);
    EXPECT_EQ(f.xs(1).size(), 5); // one break per outage

    // A full chart drops the outage with the points that scrolled out before it.
    for (int k = 1; k <= 4; ++k) live.Graphs(k).setXwide(100);
    f.run(560, 45);
    EXPECT_GT(f.chart(1).xValue(1), 44.25);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(f.chart(k).outages().empty()) << k;

    // So does a new run, and a miss marked before it counts for nothing.
    f.read(200, 1);
    live.readingsMissed();
    f.zero();
    f.read(0.25, 1);
    f.read(0.5, 1);
    f.read(0.75, 1);
    EXPECT_EQ(f.xs(1), (QList<double>{0.25, 0.5}));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(f.chart(k).outages().empty()) << k;
}

TEST_F(Plotting, InitGraphFollowsTheFilmsSensorsOnlyWhenTheyChange) {
    EXPECT_EQ(live.ChartSensors(), 63);
    f.films[2].SensorAvg = 5; // sensors 1 and 3
    f.activeFilm = 2;
    f.zero();
    EXPECT_EQ(live.ChartSensors(), 5);
    for (int k : {2, 4})
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(f.chart(k).display(s),
                      s == 1 || s == 3 ? ChartModel::SeriesShown : ChartModel::SeriesHidden);
    EXPECT_EQ(f.chart(1).display(1), ChartModel::SeriesShown);

    f.chart(2).setDisplay(2, ChartModel::SeriesShown); // by the chart's own editor
    f.films[3].SensorAvg = 5;
    f.activeFilm = 3;
    f.zero();
    EXPECT_EQ(f.chart(2).display(2), ChartModel::SeriesShown);
}

TEST_F(Plotting, InitGraphReloadsTheFilesAndDropsUnsavedChanges) {
    f.chart(3).setAxisMax(Y, 77);
    ChartSettings s = f.chart(3).settings();
    s.Header = "Unsaved";
    f.chart(3).setSettings(s);
    f.run(5);
    f.zero();
    EXPECT_EQ(f.chart(3).settings().Header, "Average Thickness (kA)");
    EXPECT_EQ(live.Graphs(3).YMax(), 5);
    EXPECT_EQ(f.chart(3).lastShown(1), 0);
    EXPECT_EQ(live.PlotIndex(), 1);
}

TEST_F(Plotting, SetupTakesEachChartsSavedWindowAndChartOnesPlace) {
    dir.write("ch_thk.oc2", "Tamrix Chart Settings 1\nSeries=6\nX.Min=0\nX.Max=120\n"
                            "Y.Min=-1\nY.Max=50\n");
    f.chart(1).setPlacement({2, 3, 640, 320});
    live.SetupGraphs();
    EXPECT_EQ(live.Graphs(4).Xwide(), 120);
    EXPECT_EQ(live.Graphs(4).XMin(), 0);
    EXPECT_EQ(live.Graphs(4).YMax(), 50);
    EXPECT_EQ(live.Graphs(4).YMin(), -1);
    EXPECT_EQ(live.Graphs(1).Xwide(), 300);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(f.chart(k).placement(), (ChartModel::Placement{2, 3, 640, 320}));
        EXPECT_EQ(live.Graphs(k).GraphWidth(), 640);
    }
    EXPECT_EQ(live.PlotIndex(), 1);
}

TEST_F(Plotting, GraphShowsOneChartAndOtherValuesChangeNothing) {
    EXPECT_EQ(live.shownPosition(), 1); // Graph 0, all laid out as shown
    live.setGraph(3);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).shown(), k == 3);
    EXPECT_EQ(live.shownPosition(), 3);
    for (qint16 g : {0, 5, -1}) {
        live.setGraph(g);
        EXPECT_EQ(live.Graph(), g);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).shown(), k == 3);
        EXPECT_EQ(live.shownPosition(), 3);
    }
}

// Chart files that are binary, cut short, too large, a folder or unreadable: every chart starts
// and restarts with its initial settings, plots as it would, and no file is touched.
TEST(PlottingDamagedFiles, GiveTheInitialChartsAndAreLeftAsTheyWere) {
    QByteArray binary(3000, '\0');
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 7919) % 256);
    const struct {
        const char* name;
        QByteArray settings, data; // empty: see `folder`, `unreadable`
        bool folder = false, unreadable = false;
    } cases[] = {
        {"binary", "Tamrix Chart Settings 1\n" + binary, "Tamrix Chart Data 1\n" + binary},
        {"cut short", "Tamrix Chart Settings 1\nHeader=Mine\nY.Ma",
         "Tamrix Chart Data 1\nSeries=1\nPoints=2\n0\t1\n0.25\t"},
        {"too large", "Tamrix Chart Settings 1\nHeader=Mine\n" + QByteArray(16 << 20, '#'),
         "Tamrix Chart Data 1\nSeries=1\nPoints=0\n" + QByteArray(16 << 20, '\n')},
        {"a folder", {}, {}, true},
        {"unreadable", "Tamrix Chart Settings 1\nHeader=Mine\n",
         "Tamrix Chart Data 1\nSeries=1\nPoints=0\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        ModeBits bits;
        QStringList files;
        for (int k = 1; k <= 4; ++k) {
            const QString oc2 = graphKind(k).SettingsFile;
            files << oc2 << QString(oc2).replace(QLatin1String(".oc2"), QLatin1String(".dat"));
        }
        for (int i = 0; i < files.size(); ++i) {
            if (c.folder) {
                ASSERT_TRUE(QDir().mkpath(dir.path(files[i])));
                continue;
            }
            // The large ones only for the first chart (the others have none): 32 MB are enough.
            const QByteArray& body = i % 2 ? c.data : c.settings;
            if (i > 1 && body.size() > (1 << 20)) continue;
            dir.write(files[i], body);
        }
        QList<QByteArray> before;
        for (const QString& f : files) before << dir.read(f);
        if (c.unreadable)
            for (const QString& f : files) ASSERT_TRUE(bits.set(dir.path(f), QFile::WriteOwner));

        LiveChartsFixture f(dir.path({}));
        for (int round = 0; round < 2; ++round) { // start-up, then a start of a run
            f.zero();
            f.run(6);
            for (int k = 1; k <= 4; ++k) {
                const ChartSettings& initial = graphKind(k).Initial;
                EXPECT_EQ(f.chart(k).settings().Header, initial.Header) << k;
                EXPECT_EQ(f.chart(k).axis(ChartAxisId::Y).Max, initial.axis(ChartAxisId::Y).Max)
                    << k;
                EXPECT_EQ(f.xs(k).size(), 5) << k; // the last one by the next update
            }
        }
        for (int i = 0; i < files.size(); ++i) {
            if (c.folder)
                EXPECT_TRUE(QFileInfo(dir.path(files[i])).isDir()) << qPrintable(files[i]);
            if (c.unreadable) bits.set(dir.path(files[i]), ModeBits::Writable);
            EXPECT_EQ(dir.read(files[i]), before[i]) << qPrintable(files[i]);
        }
    }
}
