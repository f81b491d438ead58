// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TimeUtil.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tamrix;

// Formats one date and time at three offsets given in seconds: milliseconds are padded to 007,
// -12600 s becomes -03:30, and a zero offset is written +00:00, not Z.
TEST(IsoTime, LocalTimeWithItsOffset) {
    const QDate d(2026, 12, 31);
    const QTime t(23, 59, 59, 7);
    const struct {
        int offset;
        const char* text;
    } cases[] = {
        {0, "2026-12-31T23:59:59.007+00:00"},
        {-(3 * 3600 + 1800), "2026-12-31T23:59:59.007-03:30"},
        {5 * 3600 + 2700, "2026-12-31T23:59:59.007+05:45"},
    };
    for (const auto& c : cases) EXPECT_EQ(isoTime(QDateTime(d, t, QTimeZone(c.offset))), c.text);
}
