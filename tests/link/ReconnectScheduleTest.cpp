// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReconnectSchedule.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace tamrix;

namespace {

// The moments of the tries when each is made as soon as it is due and takes `tryTakes`
// seconds, over `span` seconds after a loss at `lostAt` (seconds since midnight).
std::vector<double> tries(double lostAt, double span, double tryTakes = 0) {
    ReconnectSchedule s;
    s.lost(lostAt);
    std::vector<double> at;
    for (double t = 0; t <= span; t += 0.25) {
        const double now = std::fmod(lostAt + t, 86400.0);
        if (!s.due(now)) continue;
        at.push_back(t);
        s.trying(now);
        t += tryTakes;
    }
    return at;
}

} // namespace

TEST(ReconnectSchedule, EveryTwoSecondsForAMinuteThenEveryTen) {
    for (double lostAt : {43200.0, 86390.0}) { // noon, and ten seconds before midnight
        const std::vector<double> at = tries(lostAt, 100);
        ASSERT_GE(at.size(), 33u) << lostAt;
        EXPECT_EQ(at[0], 2);
        EXPECT_EQ(at[1], 4);
        EXPECT_EQ(at[28], 58);
        // From the first minute on, ten seconds apart.
        EXPECT_EQ(at[29], 60);
        EXPECT_EQ(at[30], 70);
        EXPECT_EQ(at.back(), 100);
        EXPECT_EQ(at.size(), 34u);
    }
    // A try that takes a second still starts every two.
    const std::vector<double> slow = tries(1000, 10, 1.0);
    EXPECT_EQ(slow, (std::vector<double>{2, 4, 6, 8, 10}));
}

TEST(ReconnectSchedule, SecondsToTheNextTry) {
    ReconnectSchedule s;
    EXPECT_FALSE(s.due(100));
    s.lost(100);
    EXPECT_TRUE(s.active());
    EXPECT_EQ(s.secondsToNext(100), 2);
    EXPECT_EQ(s.secondsToNext(100.5), 2);
    EXPECT_EQ(s.secondsToNext(101.5), 1);
    EXPECT_EQ(s.secondsToNext(102), 0);
    s.trying(170); // past the first minute
    EXPECT_EQ(s.secondsToNext(170), 10);
    EXPECT_FALSE(s.due(179.9));
    EXPECT_TRUE(s.due(180));
    s.clear();
    EXPECT_FALSE(s.active());
    EXPECT_FALSE(s.due(1000));
}
