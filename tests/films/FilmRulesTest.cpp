// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/core/FilmRules.h"
#include "FakeDialogs.h"
#include "films/core/FilmRecord.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Both ends of the range are usable and the indices next to them throw, -1 included, instead of
// reaching outside the table. The const access is a separate overload and is checked on its own.
TEST(FilmTable, HasExactlySlotsZeroToNinetyNine) {
    FilmTable table;
    table[0].FilmNum = 1;
    table[99].FilmNum = 99;
    EXPECT_EQ(table[99].FilmNum, 99);
    EXPECT_THROW(table[100], std::out_of_range);
    EXPECT_THROW(table[-1], std::out_of_range);
    const FilmTable& constTable = table;
    EXPECT_THROW(constTable[100], std::out_of_range);
}

// The name is cut to 8 characters first and checked afterwards, which decides several cases:
// "UnitFilmX" becomes the reserved "UnitFilm", while "ABCDEFGH!" loses its "!" and passes. The
// film number serves only to replace an empty name, and without one just "FILM " remains.
TEST(FilmRules, FilmNameRule) {
    struct Case {
        QString box;
        std::optional<qint16> filmNum;
        std::optional<QString> stored; // nullopt: refused
    } cases[] = {
        {"Al 2", 3, "Al 2"},
        {"ABCDEFGHIJ", 3, "ABCDEFGH"},
        {"", 7, "FILM 7"},
        {"", std::nullopt, "FILM "},
        {"NewFilm", 1, std::nullopt},
        {"NewFilmA", 1, std::nullopt},
        {"NewFilm2", 1, std::nullopt},
        {"newfilm2", 1, "newfilm2"},
        {"NEWFILM", 1, "NEWFILM"},
        {"NewFil", 1, "NewFil"},
        {"UnitFilm", 1, std::nullopt},
        {"UnitFilmX", 1, std::nullopt}, // cut to 8 first
        {"unitfilm", 1, "unitfilm"},
        {"UnitFil", 1, "UnitFil"},
        {"AL!2", 1, std::nullopt},
        {"ABCDEFGH!", 1, "ABCDEFGH"}, // the "!" is cut off with the ninth character
    };
    for (const auto& c : cases) {
        FakeDialogs dialogs;
        EXPECT_EQ(acceptFilmName(dialogs, c.box, c.filmNum), c.stored) << qPrintable(c.box);
        // A refusal is reported exactly once, and an accepted name, even a shortened one, gives no
        // message.
        EXPECT_EQ(dialogs.messages.size(), c.stored ? 0u : 1u) << qPrintable(c.box);
    }
    FakeDialogs dialogs;
    // The result is not needed; the call is made for the message it leaves in the fake.
    acceptFilmName(dialogs, QStringLiteral("NewFilm"), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto& m = dialogs.messages[0];
    EXPECT_EQ(m.title, QStringLiteral("Invalid Film Name!"));
    EXPECT_EQ(m.text, QStringLiteral("UnitFilm and NewFilm cannot be used for\nfilm names. Please "
                                     "select another name."));
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);

    FakeDialogs bang;
    acceptFilmName(bang, QStringLiteral("A!"), 1);
    ASSERT_EQ(bang.messages.size(), 1u);
    EXPECT_EQ(bang.messages[0].title, QStringLiteral("Invalid Film Name!"));
    EXPECT_EQ(bang.messages[0].text,
              QStringLiteral("A film name cannot contain \"!\": the instrument could\n"
                             "not receive it. Please select another name."));
}

// Names are cut to 15 characters, so the 20 letters end at O. A generated name takes the lowest
// free number: with UnitMat1 and UnitMat3 present it is UnitMat2, and once that exists too,
// UnitMat4.
TEST(FilmRules, MaterialNames) {
    EXPECT_EQ(cutMaterialName(QStringLiteral("ABCDEFGHIJKLMNOPQRST")),
              QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(cutMaterialName(QStringLiteral("Gold")), QStringLiteral("Gold"));

    QSet<QString> names;
    // Captures the set by reference, so the changes to it below are seen without making a new
    // lambda.
    const auto exists = [&names](const QString& n) { return names.contains(n); };
    EXPECT_EQ(unitMaterialName(exists), QStringLiteral("UnitMat1"));
    names = {QStringLiteral("UnitMat1"), QStringLiteral("UnitMat3"), QStringLiteral("Gold")};
    EXPECT_EQ(unitMaterialName(exists), QStringLiteral("UnitMat2"));
    names << QStringLiteral("UnitMat2");
    EXPECT_EQ(unitMaterialName(exists), QStringLiteral("UnitMat4"));
}

TEST(FilmRules, SensorBoxesAndClicks) {
    // Writes box 0 first, so the text reads from the lowest bit up, the reverse of a binary
    // number: 5 = 1 + 4 gives "101000".
    const auto boxes = [](std::optional<double> v) {
        QString s;
        for (int k = 0; k < SensorBoxes; ++k) s += sensorBoxChecked(v, k) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(boxes(5), QStringLiteral("101000"));
    EXPECT_EQ(boxes(63), QStringLiteral("111111"));
    // 64 is the bit after the sixth box, so no box is checked although the value is not 0.
    EXPECT_EQ(boxes(64), QStringLiteral("000000"));
    EXPECT_EQ(boxes(std::nullopt), QStringLiteral("000000"));
    EXPECT_EQ(boxes(2.5), QStringLiteral("010000")); // whole number, halves to even

    EXPECT_EQ(sensorAvgAfterClick(1, 1, true), 3);
    EXPECT_EQ(sensorAvgAfterClick(3, 1, false), 1);
    // A missing value counts as 0, so box 5 alone gives 32. Box 6 does not exist, and a click on
    // it returns the value unchanged.
    EXPECT_EQ(sensorAvgAfterClick(std::nullopt, 5, true), 32);
    EXPECT_EQ(sensorAvgAfterClick(3, 6, true), 3);
}

TEST(FilmRules, TwoSensorLimiting) {
    EXPECT_TRUE(isTwoSensorInstrument(true, 2));
    EXPECT_TRUE(isTwoSensorInstrument(true, 0));
    EXPECT_FALSE(isTwoSensorInstrument(true, 3));
    EXPECT_FALSE(isTwoSensorInstrument(false, 2));

    // For two sensors only the bits 1 and 2 are kept: 6 & 3 = 2 and 13 & 3 = 1. Where nothing
    // remains, as with 12 & 3 = 0, sensor 1 is sent, so the instrument never gets an empty choice.
    // Without the limit a 0 is sent as it is.
    const std::pair<double, double> twoSensorSent[] = {{12, 1}, {6, 2}, {3, 3}, {13, 1}, {0, 1}};
    for (const auto& [stored, sent] : twoSensorSent)
        EXPECT_EQ(sensorAvgToSend(stored, true), sent) << stored;
    EXPECT_EQ(sensorAvgToSend(12, false), 12);
    EXPECT_EQ(sensorAvgToSend(0, false), 0);

    // The comparison value is masked too, or a stored 13 would never match the 1 that was sent.
    // Without the two-sensor limit seven bits count: 200 & 127 = 72.
    EXPECT_EQ(sensorAvgToVerify(13, true), 1);
    EXPECT_EQ(sensorAvgToVerify(127, false), 127);
    EXPECT_EQ(sensorAvgToVerify(200, false), 200 & 127);
}

// Fractions are dropped, not rounded: 59.9 stays 0 min 59 s and does not become a full minute.
// Values above 5999 stop at 99 min 59 s, and negative or missing ones give 0.
TEST(FilmRules, TimeSetpointAsMinutesAndSeconds) {
    const std::pair<std::optional<double>, TimeSetParts> cases[] = {
        {125, {2, 5}}, {90.5, {1, 30}},        {0, {0, 0}},     {5999, {99, 59}}, {7000, {99, 59}},
        {-5, {0, 0}},  {std::nullopt, {0, 0}}, {59.9, {0, 59}},
    };
    for (const auto& [t, parts] : cases) EXPECT_EQ(splitTimeSet(t), parts) << t.value_or(-1);
    EXPECT_EQ(joinTimeSet(99, 59), 5999);
    EXPECT_EQ(joinTimeSet(2, 5), 125);
    EXPECT_EQ(secondsText(7), QStringLiteral("07"));
    EXPECT_EQ(secondsText(0), QStringLiteral("00"));
    EXPECT_EQ(secondsText(59), QStringLiteral("59"));
}
