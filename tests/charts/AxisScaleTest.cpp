// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/AxisScale.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

ChartAxisSettings axis(double min, double max, double label, double tick, double grid) {
    ChartAxisSettings a;
    a.Min = min;
    a.Max = max;
    a.LabelSpacing = label;
    a.TickSpacing = tick;
    a.GridSpacing = grid;
    return a;
}

} // namespace

TEST(AxisSteps, TheAxisOwnSpacingsOrARoundMultipleWhenTheyWouldCrowd) {
    struct Case {
        ChartAxisSettings a;
        double pixels;
        AxisSteps steps;
    } cases[] = {
        // 5 labels over 1000 px: as set, ticks every 6 s, grid every 60 s.
        {axis(0, 300, 60, 6, 60), 1000, {60, 9, 60}},
        // One label a second over 300 s cannot be read: every 30 s, ticks every 1.2 s (not
        // closer than 4 px) and grid lines every 5 s (not closer than 12 px).
        {axis(0, 300, 1, 0.1, 1), 1000, {30, 24, 5}},
        // Ticks too close for the pixels: a whole number of them between two labels.
        {axis(0, 300, 60, 0.1, 60), 1000, {60, 49, 60}},
        {axis(0, 300, 60, 0.1, 60), 500, {60, 24, 60}},
        // Reversed and negative ranges work by their width.
        {axis(10, -10, 5, 1, 2), 400, {5, 4, 2}},
        // A spacing of 0 (or not a number) lets the axis choose a readable one.
        {axis(0, 10, 0, 0, 0), 400, {5, 0, 5}},
        {axis(0, 10, std::nan(""), 1, -1), 400, {5, 4, 5}},
    };
    for (const auto& [a, pixels, steps] : cases) {
        const AxisSteps got = chooseAxisSteps(a, {pixels, 80});
        EXPECT_EQ(got.Label, steps.Label) << a.LabelSpacing << " over " << pixels;
        EXPECT_EQ(got.SubTicks, steps.SubTicks) << a.LabelSpacing << " over " << pixels;
        EXPECT_EQ(got.Grid, steps.Grid) << a.LabelSpacing << " over " << pixels;
    }
    ChartAxisSettings automatic = axis(0, 300, 7, 0.7, 7);
    automatic.AutoSpacing = 1;
    EXPECT_EQ(chooseAxisSteps(automatic, {1000, 80}).Label, 50);
    // A step of exactly 2 (5 labels wanted over 0..10) is a round step of its own, not 5.
    automatic = axis(0, 10, 0, 0, 0);
    automatic.AutoSpacing = 1;
    EXPECT_EQ(chooseAxisSteps(automatic, {600, 80}), (AxisSteps{2, 4, 2}));
    // An empty axis still gives steps that cannot loop for ever.
    EXPECT_EQ(chooseAxisSteps(axis(5, 5, 0.001, 0.0001, 0.001), {1000, 80}), AxisSteps{});
}

TEST(AxisSteps, ElapsedTimesInTheTimeFormat) {
    struct Case {
        double seconds;
        const char *format, *text;
    } cases[] = {
        {0, "%H:%M:%S", "00:00:00"},
        {75, "%H:%M:%S", "00:01:15"},
        {3599.6, "%H:%M:%S", "01:00:00"},
        {90061, "%H:%M:%S", "25:01:01"},
        {-65, "%H:%M:%S", "-00:01:05"},
        {-0.2, "%H:%M:%S", "00:00:00"},
        {125, "%M min %S s", "02 min 05 s"},
        {5, "100%% %S%q", "100% 05%q"},
        {5, "%", "%"},
    };
    for (const auto& [seconds, format, text] : cases)
        EXPECT_EQ(elapsedTimeText(seconds, QString::fromLatin1(format)), QString::fromLatin1(text))
            << seconds << " " << format;
}
