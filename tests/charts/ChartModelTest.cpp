// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartFixtures.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using enum ChartAxisId;

// Checks how a ChartModel stores points, moves them and reports redraws, by way of RecordingChart.
// Each test starts with six series of ten points whose values tell their place: X at point i is i
// * 10 and Y of series s is s * 100 + i, so series 2 holds 210 at point 10. Storing points does
// not show them; the tests do that with setLastShown or append.
struct SixSeries : ::testing::Test {
    RecordingChart c{graphKind(2).Initial};
    SixSeries() {
        c.setCapacity(1, 10);
        for (int i = 1; i <= 10; ++i) {
            c.setXValue(i, i * 10);
            for (int s = 1; s <= 6; ++s) c.setYValue(s, i, s * 100 + i);
        }
        // Filling the store may have noted redraws; without this the tests would count them as
        // their own.
        c.redraws.clear();
    }
};

} // namespace

TEST_F(SixSeries, SeriesOneSpeaksForAllOthersForThemselves) {
    c.setLastShown(1, 4);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(c.lastShown(s), 4);
    c.setLastShown(3, 2);
    c.setCapacity(5, 3);
    EXPECT_EQ(c.lastShown(3), 2);
    EXPECT_EQ(c.lastShown(5), 3); // cut to its capacity
    c.setCapacity(5, 10);
    EXPECT_EQ(c.lastShown(5), 4); // and back
    c.setCapacity(5, 3);
    EXPECT_EQ(c.lastShown(1), 4);
    // Each series moves on from its own end: series 1 goes from 4 to 7 and series 3 from 2 to 5,
    // while series 5 stays at its capacity of 3.
    c.append(1, 3);
    EXPECT_EQ(c.lastShown(1), 7);
    EXPECT_EQ(c.lastShown(3), 5);
    EXPECT_EQ(c.lastShown(5), 3);
    c.append(1, 50);
    EXPECT_EQ(c.lastShown(1), 10); // never past the capacity
    EXPECT_EQ(c.capacity(7), 0);   // no such series
    EXPECT_EQ(c.lastShown(7), 0);
}

TEST_F(SixSeries, ValuesOutsideTheStoreAreNotKept) {
    c.setXValue(11, 1);
    c.setYValue(2, 11, 1);
    c.setYValue(7, 1, 1);
    // With more room point 11 can be read, so a value kept by the writes above would show up here.
    c.setCapacity(1, 12);
    EXPECT_EQ(c.xValue(11), 0);
    EXPECT_EQ(c.yValue(2, 11), 0);
    EXPECT_EQ(c.yValue(2, 10), 210);
}

TEST_F(SixSeries, MoveTakesXAndEverySeriesAlong) {
    // Points 7 to 10 land on 1 to 4, so point 1 now has X 70 and, in series 1, Y 107.
    c.movePoints(7, 10);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(c.xValue(i), (i + 6) * 10);
        for (int s = 1; s <= 6; ++s) EXPECT_EQ(c.yValue(s, i), s * 100 + i + 6);
    }
    EXPECT_EQ(c.xValue(5), 50); // the rest stays
}

TEST_F(SixSeries, RedrawsOnlyWhatIsShownAndOncePerBatch) {
    c.setXValue(5, 1);              // stored beyond the shown points: nothing to draw
    c.setAxisMax(Y, c.axis(Y).Max); // no change
    EXPECT_TRUE(c.redraws.isEmpty());
    c.append(1, 4);
    EXPECT_EQ(c.redraws, QList<int>{1}); // only further points
    c.setYValue(2, 3, 7);
    c.setAxisMax(Y, 50);
    c.setDisplay(2, ChartModel::SeriesHidden);
    // The numbers are bits that can be combined: 2 for a changed shown value, 4 for an axis, 8 for
    // a series' display.
    EXPECT_EQ(c.redraws.mid(1), (QList<int>{2, 4, 8}));

    c.redraws.clear();
    c.setBatch(true);
    c.movePoints(2, 4);
    c.setLastShown(1, 3);
    c.setAxisMin(Y, -5);
    EXPECT_TRUE(c.redraws.isEmpty());
    c.setBatch(false);
    // The move and the shorter end both count as 2 and the axis as 4, so the one redraw carries 6.
    EXPECT_EQ(c.redraws, QList<int>{2 | 4});
    c.setBatch(true);
    c.setBatch(false);
    EXPECT_EQ(c.redraws.size(), 2); // a batch redraws once even when nothing changed
}

TEST_F(SixSeries, ShownPointsAsTabSeparatedText) {
    c.setFirstShown(1, 2);
    c.setLastShown(1, 3);
    // Series 6 ends a point early, so its cell in the row of 30 is empty but keeps its tab.
    c.setLastShown(6, 2);
    for (int s : {2, 3, 4, 5}) c.setDisplay(s, ChartModel::SeriesHidden);
    EXPECT_EQ(c.shownPointsText(), "Elapsed Time (s)\tSensor 1\tSensor 6\n"
                                   "20\t102\t602\n"
                                   "30\t103\t\n");
    c.setLastShown(1, 0);
    EXPECT_EQ(c.shownPointsText(), "Elapsed Time (s)\tSensor 1\tSensor 6\n");
}

TEST_F(SixSeries, FailedLoadsKeepDataAndSeriesDisplay) {
    ScratchDir dir;
    c.setLastShown(1, 10);
    c.setDisplay(3, ChartModel::SeriesHidden);
    ChartSettings s = c.settings();
    s.Header = "Edited";
    c.setSettings(s);
    EXPECT_FALSE(c.loadSettings(dir.path("none.oc2")));
    EXPECT_FALSE(c.loadData(dir.path("none.dat")));
    // A failed settings load falls back to the initial settings, so the edited header is gone,
    // while the hidden series stays hidden.
    EXPECT_EQ(c.settings(), c.initialSettings());
    EXPECT_EQ(c.display(3), ChartModel::SeriesHidden);
    EXPECT_EQ(c.lastShown(1), 10);
    EXPECT_EQ(c.yValue(6, 10), 610);
}
