// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/ReadoutFormat.h"
#include "films/core/ProgressWindow.h"
#include "link/CommSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/LinkStateText.h"

#include <gtest/gtest.h>

using namespace tamrix;

// Checks the functions that turn numbers and link states into the texts the operator sees, and the
// arithmetic of the progress percentage and the history ring. They are called directly, without a
// controller or an instrument. Most tests run through a table of inputs and expected texts, and
// many add the input to the failure message so that the failing row can be found.
TEST(ReadoutFormat, ThicknessDecimalsFollowTheMagnitudeBeforeRounding) {
    // The raw value chooses the decimals and rounding comes after: 9.9996 is below 10, takes three
    // and becomes 10.000, while 10 itself takes two. From 1000 the text is empty.
    const std::pair<double, const char*> cases[] = {
        {0, "0.000"},       {0.25, "0.250"}, {9.9996, "10.000"}, {10, "10.00"},
        {99.996, "100.00"}, {100, "100.0"},  {999.94, "999.9"},  {999.96, "1000.0"},
        {1000, ""},         {12345, ""},     {-0.5, "-0.500"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FormatThickness(v), QString::fromLatin1(text)) << v;
}

TEST(ReadoutFormat, ElapsedAsHoursMinutesSeconds) {
    // Seconds are cut, not rounded: 3725.9 gives 1:02:05. Negative times and those from 362400 s,
    // which is 100 h 40 min, give zero.
    const std::pair<double, const char*> cases[] = {
        {3725.9, "1:02:05"}, {59.999, "0:00:59"}, {60, "0:01:00"},     {0, "0:00:00"},
        {-5, "0:00:00"},     {0.5, "0:00:00"},    {36000, "10:00:00"}, {362399.9, "100:39:59"},
        {362400, "0:00:00"}, {1e9, "0:00:00"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(FormatElapsed(s), QString::fromLatin1(text)) << s;
}

TEST(ReadoutFormat, TimeRemaining) {
    struct Case {
        // Thicknesses are in kA and the rate in A/s, so the difference is multiplied by 1000
        // before the division.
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
    // 1/8 is 12.5 % and goes down to the even 12; 3/8 is 37.5 % and goes up to the even 38.
    EXPECT_EQ(ProgressWindow::percentOf(1, 8), 12);
    EXPECT_EQ(ProgressWindow::percentOf(3, 8), 38);
}

TEST(HistoryRing, WrapsAfterFiveHundredSlots) {
    History h;
    // Stops one step short of the wrap. The next advance goes to slot 1, not 0, and sets the flag.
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

TEST(LinkStateText, HowTheStatusBarTellsEachState) {
    const QDateTime at(QDate(2026, 3, 14), QTime(14, 3, 12));
    LinkStateView tcp;
    tcp.online = true;
    tcp.commType = CommEthernet;
    tcp.where = QStringLiteral("127.0.0.1:2101");
    tcp.version = QStringLiteral("4.10");
    // Each view is copied from another and changed only where it matters. With the version
    // cleared, the "Ver." part is left out of the text.
    LinkStateView serial = tcp;
    serial.commType = CommSerial;
    serial.where = QStringLiteral("/dev/ttyUSB0");
    serial.baud = 19200;
    serial.version.clear();
    LinkStateView usb = tcp;
    usb.commType = CommUsb;
    usb.where = QStringLiteral("USB TX0001");
    LinkStateView spoilt = tcp;
    spoilt.lastError = {QStringLiteral("Checksum Error"), "U?", at};
    LinkStateView refused;
    refused.offLineReason = QStringLiteral("connection refused by 127.0.0.1:2101");
    refused.reconnectIn = 8;
    // The copy keeps the 8 seconds still to wait, so the expected text also shows that an attempt
    // under way comes before the countdown.
    LinkStateView trying = refused;
    trying.reconnecting = true;
    // No reconnect is due here, so the text ends with the reason.
    LinkStateView denied;
    denied.offLineReason =
        QStringLiteral("cannot open /dev/ttyS0: permission denied \u2014 is the user in the "
                       "dialout group?");
    const std::pair<LinkStateView, QString> cases[] = {
        {tcp, QStringLiteral("Connected: TCP 127.0.0.1:2101, Ver. 4.10")},
        {serial, QStringLiteral("Connected: RS-232 /dev/ttyUSB0, 19200 baud")},
        {usb, QStringLiteral("Connected: USB TX0001, Ver. 4.10")},
        {spoilt, QStringLiteral("Connected: TCP 127.0.0.1:2101, Ver. 4.10 \u2014 last error: "
                                "Checksum Error (U?) at 14:03:12")},
        {refused, QStringLiteral("Off line: connection refused by 127.0.0.1:2101 \u2014 "
                                 "reconnecting in 8 s")},
        {trying, QStringLiteral("Off line: connection refused by 127.0.0.1:2101 \u2014 "
                                "connecting again\u2026")},
        {denied, QStringLiteral("Off line: cannot open /dev/ttyS0: permission denied \u2014 is the "
                                "user in the dialout group?")},
        {LinkStateView{}, QStringLiteral("Off line")},
    };
    for (const auto& [view, text] : cases)
        EXPECT_EQ(linkStateText(view).toStdString(), text.toStdString());
}
