// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <gtest/gtest.h>

using namespace tamrix;

TEST(NumberText, Pictures) {
    struct Case {
        double v;
        const char* picture;
        const char* text;
    } cases[] = {
        {0.25, "#.00", ".25"},
        {5, "#.0", "5.0"},
        {2.5, "#.00", "2.50"},
        {9.9996, "#0.000", "10.000"},
        {99.996, "#0.00", "100.00"},
        {0.0005, "0.000", "0.001"},
        {1.0005, "0.000", "1.001"},
        {-1.0005, "0.000", "-1.001"},
        {-0.004, "#0.00", "0.00"},
        {2.675, "#0.00", "2.68"},
        {5987654.25, "0.0", "5987654.3"},
        {7, "00", "07"},
        {0, "#.000", ".000"},
        {99.6, "0", "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPicture(c.v, QString::fromLatin1(c.picture)).toStdString(),
                  std::string(c.text))
            << c.v << " " << c.picture;
    const QString huge = formatPicture(1e70, u"0"); // all its digits, no garbage
    EXPECT_EQ(huge.size(), 71);
    EXPECT_TRUE(huge.startsWith(QLatin1String("1000000000000000")));
    EXPECT_EQ(fixedText(2.7, 3), QStringLiteral("2.700"));
    EXPECT_EQ(fixedText(0.5, 0), QStringLiteral("1"));
}

TEST(NumberText, ShortestAndParsing) {
    EXPECT_EQ(shortestText(90), QStringLiteral("90"));
    EXPECT_EQ(shortestText(90.5), QStringLiteral("90.5"));
    EXPECT_EQ(shortestText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(shortestText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(strictNumber(shortestText(1e-7).toLatin1()), 1e-7);

    const std::pair<const char*, double> leading[] = {
        {"  5987654.3", 5987654.3},
        {"2.5A/s", 2.5},
        {"", 0},
        {"abc", 0},
        {"-1.5e2x", -150},
        {".5", 0.5},
        {"+3", 3},
        {"1e", 1},
        {"- 2", 0},
    };
    for (auto [text, value] : leading) EXPECT_EQ(leadingNumber(QByteArray(text)), value) << text;

    EXPECT_EQ(strictNumber(" 2.700 "), 2.7);
    EXPECT_FALSE(strictNumber("2.7x").has_value());
    EXPECT_FALSE(strictNumber("").has_value());
    EXPECT_FALSE(strictNumber(".").has_value());
}

TEST(NumberText, IntegerRounding) {
    EXPECT_EQ(toInt16(0.5), 0);
    EXPECT_EQ(toInt16(1.5), 2);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(1e9), 32767);
    EXPECT_EQ(toInt16(std::nan("")), 0);
    EXPECT_EQ(roundHalfEven(12.3456, 3), 12.346);
    EXPECT_EQ(roundHalfEven(0.0005, 3), 0.0);
}

TEST(TimeUtil, ElapsedAcrossMidnight) {
    EXPECT_DOUBLE_EQ(ElapsedSeconds(100, 130.5), 30.5);
    EXPECT_DOUBLE_EQ(ElapsedSeconds(86390, 10), 20);
}
