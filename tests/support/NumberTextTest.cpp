// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using namespace tamrix;

// Pins down how numbers become text and how text becomes numbers. Pictures and fixed decimals
// round a tie away from zero, while the integer and decimal rounding further down takes a tie to
// the even neighbour, so the two kinds cannot share one rounding step. Parsing has a lenient form,
// which reads a number at the start of a text, and a strict form, which wants the whole text to be
// one. The last test covers elapsed seconds over midnight.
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
    // The doubles nearest to 2.675 and 1.0005 lie slightly below them, yet the texts must be 2.68
    // and 1.001, so rounding has to follow the decimal digits. A value that rounds to zero loses
    // its minus sign: -0.004 gives 0.00.
    for (const auto& c : cases)
        EXPECT_EQ(formatPicture(c.v, QString::fromLatin1(c.picture)).toStdString(),
                  std::string(c.text))
            << c.v << " " << c.picture;
    const QString huge = formatPicture(1e70, u"0"); // all its digits, no garbage
    EXPECT_EQ(huge.size(), 71);
    EXPECT_TRUE(huge.startsWith(QLatin1String("1000000000000000")));
    EXPECT_EQ(fixedText(2.7, 3), QStringLiteral("2.700"));
    // The tie goes up here, whereas toInt16(0.5) is 0.
    EXPECT_EQ(fixedText(0.5, 0), QStringLiteral("1"));
}

TEST(NumberText, ShortestAndParsing) {
    EXPECT_EQ(shortestText(90), QStringLiteral("90"));
    EXPECT_EQ(shortestText(90.5), QStringLiteral("90.5"));
    // The sum is not the double nearest to 0.3, so 17 digits are needed to read the same value
    // back.
    EXPECT_EQ(shortestText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(shortestText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(strictNumber(shortestText(1e-7).toLatin1()), 1e-7);
    // Plain decimals at any magnitude: the instrument reads no exponent.
    const std::pair<double, const char*> plain[] = {
        {1e-7, "0.0000001"},           {-1.25e-9, "-0.00000000125"}, {1e15, "1000000000000000"},
        {2.5e16, "25000000000000000"}, {123.456, "123.456"},         {0.5, "0.5"},
        {5998765.4, "5998765.4"},
    };
    for (auto [v, text] : plain) {
        EXPECT_EQ(shortestText(v), QLatin1String(text)) << v;
        EXPECT_EQ(strictNumber(QByteArray(text)), v) << text;
    }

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
    // An exponent without digits is dropped, so "1e" is 1. Text with no number at its start gives
    // 0, not an empty result.
    for (auto [text, value] : leading) EXPECT_EQ(leadingNumber(QByteArray(text)), value) << text;

    EXPECT_EQ(strictNumber(" 2.700 "), 2.7);
    EXPECT_FALSE(strictNumber("2.7x").has_value());
    EXPECT_FALSE(strictNumber("").has_value());
    EXPECT_FALSE(strictNumber(".").has_value());
}

TEST(NumberText, NumbersTooLargeForADoubleAreNoNumbers) {
    const QByteArrayList tooLarge = {
        "1e309", "-1e309", "1e400x", " 2e308 ", "1e99999999999999999999", QByteArray(320, '9')};
    for (const QByteArray& text : tooLarge) {
        EXPECT_FALSE(leadingNumber(text).has_value()) << text.constData();
        EXPECT_FALSE(strictNumber(text.trimmed()).has_value()) << text.constData();
    }
    // Only the form counts here, so a number too large for a double still passes.
    EXPECT_TRUE(isNumberText("1e309"));
    EXPECT_FALSE(isNumberText("1e309x"));
    // Too small to tell from 0 is 0; the largest doubles still read.
    EXPECT_EQ(leadingNumber(QByteArray("1e-400")), 0.0);
    EXPECT_EQ(strictNumber("-1e-400"), 0.0);
    EXPECT_EQ(strictNumber("0.0000e999"), 0.0);
    EXPECT_EQ(strictNumber("1.7976931348623157e308"), 1.7976931348623157e308);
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
    // Scaling by 1000 first would overflow, so a value this large has to come back unchanged.
    EXPECT_EQ(roundHalfEven(1e308, 3), 1e308); // not infinity
}

TEST(TimeUtil, ElapsedAcrossMidnight) {
    EXPECT_DOUBLE_EQ(ElapsedSeconds(100, 130.5), 30.5);
    // 10 - 86390 is negative, so one day of 86400 seconds is added: 20.
    EXPECT_DOUBLE_EQ(ElapsedSeconds(86390, 10), 20);
}
