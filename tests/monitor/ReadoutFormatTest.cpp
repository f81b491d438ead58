// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/ReadoutFormat.h"
#include "films/core/ProgressWindow.h"
#include "monitor/core/History.h"

#include <gtest/gtest.h>

using namespace tamrix;

TEST(ReadoutFormat, ThicknessDecimalsFollowTheMagnitudeBeforeRounding) {
    const std::pair<double, const char*> cases[] = {
        {0, "0.000"},       {0.25, "0.250"}, {9.9996, "10.000"}, {10, "10.00"},
        {99.996, "100.00"}, {100, "100.0"},  {999.94, "999.9"},  {999.96, "1000.0"},
        {1000, ""},         {12345, ""},     {-0.5, "-0.500"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FormatThickness(v), QString::fromLatin1(text)) << v;
}

TEST(ReadoutFormat, ElapsedAsHoursMinutesSeconds) {
    const std::pair<double, const char*> cases[] = {
        {3725.9, "1:02:05"}, {59.999, "0:00:59"}, {60, "0:01:00"},     {0, "0:00:00"},
        {-5, "0:00:00"},     {0.5, "0:00:00"},    {36000, "10:00:00"}, {362399.9, "100:39:59"},
        {362400, "0:00:00"}, {1e9, "0:00:00"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(FormatElapsed(s), QString::fromLatin1(text)) << s;
}

TEST(ReadoutFormat, TimeRemaining) {
    struct Case {
        double final, thick, rate;
        const char* text;
    } cases[] = {
        {1.5, 1.0, 2.5, "0:03:21"}, // 500 A at 2.5 A/s is 200 s, plus one
        {1.5, 1.0, 0, ""},          // no rate: cannot tell
        {1.5, 1.5, 2.5, ""},        // reached exactly
        {1.5, 1.6, 2.5, "0:00:00"}, // past the final thickness
        {1.5, 1.6, 0, "0:00:00"},
        {1.5, 1.0, -2.5, "0:00:00"}, // thinning: never
        // Equal in single precision counts as reached.
        {1.1, 1.1 + 1e-12, 2.5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeRemainingText(c.final, c.thick, c.rate), QString::fromLatin1(c.text))
            << c.final << " " << c.thick << " " << c.rate;
}

TEST(ReadoutFormat, RateWithTwoDecimals) {
    EXPECT_EQ(FormatRate(0), QStringLiteral("0.00"));
    EXPECT_EQ(FormatRate(12.345), QStringLiteral("12.35"));
    EXPECT_EQ(FormatRate(-1.5), QStringLiteral("-1.50"));
}

TEST(ProgressPercent, RoundsHalvesToEven) {
    std::vector<int> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back(ProgressWindow::percentOf(i, 9));
    EXPECT_EQ(nine, (std::vector<int>{11, 22, 33, 44, 56, 67, 78, 89, 100}));
    EXPECT_EQ(ProgressWindow::percentOf(50, 99), 51);
    EXPECT_EQ(ProgressWindow::percentOf(99, 99), 100);
    EXPECT_EQ(ProgressWindow::percentOf(1, 8), 12);
    EXPECT_EQ(ProgressWindow::percentOf(3, 8), 38);
}

TEST(HistoryRing, WrapsAfterFiveHundredSlots) {
    History h;
    for (int n = 1; n < History::Slots; ++n) h.advance();
    EXPECT_EQ(h.HistIndex, 500);
    EXPECT_FALSE(h.HistWrapped);
    h.advance();
    EXPECT_EQ(h.HistIndex, 1);
    EXPECT_TRUE(h.HistWrapped);
    h.AvgHistory[7] = {1, 2, 3};
    h.ChanHistory[500][6] = 4;
    h.ChanFreq[1] = 5e6;
    h.reset();
    EXPECT_EQ(h.AvgHistory[7][2], 0);
    EXPECT_EQ(h.ChanHistory[500][6], 0);
    EXPECT_EQ(h.ChanFreq[1], 5e6); // frequencies are not history
}
