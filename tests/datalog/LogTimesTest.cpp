// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalog/core/LogTimes.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tamrix;

// Splits totals of seconds into hours, minutes and seconds and joins them back, including hours
// past 99 and a negative total carried in the seconds.
TEST(LogTimes, SecondsSplitIntoSpinnerPartsAndBack) {
    const struct {
        qint32 total, h, m, s;
    } cases[] = {{0, 0, 0, 0},         {59, 0, 0, 59},       {3725, 1, 2, 5},
                 {359999, 99, 59, 59}, {400000, 111, 6, 40}, {-5, 0, 0, -5}};
    for (const auto& c : cases) {
        const HourMinSec t = splitSeconds(c.total);
        EXPECT_EQ(t.h, c.h) << c.total;
        EXPECT_EQ(t.m, c.m) << c.total;
        EXPECT_EQ(t.s, c.s) << c.total;
        EXPECT_EQ(joinSeconds(t.h, t.m, t.s), c.total);
    }
    // 596524 * 3600 is 2147486400, 2753 above the qint32 maximum, so the join has to clamp instead
    // of wrapping.
    EXPECT_EQ(joinSeconds(596524, 0, 0), std::numeric_limits<qint32>::max());
}
