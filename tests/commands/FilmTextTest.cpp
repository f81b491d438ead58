// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/FilmText.h"
#include "films/core/FilmRecord.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Checks how a film record becomes the text sent to the instrument, and how names and film numbers
// are encoded in it. This record is the common starting point: each case changes one aspect of a
// fresh copy and compares the whole line, so an unwanted change in another field shows too.
FilmRecord al2() {
    FilmRecord f;
    f.FilmName = QStringLiteral("Al 2");
    f.Density = 2.7;
    f.Tooling = 100;
    f.ZFactor = 1.08;
    f.EndThick = 1;
    f.ThickSet = 0;
    f.TimeSet = 90;
    f.SensorAvg = 3;
    return f;
}

} // namespace

TEST(FilmText, WrittenForm) {
    struct Case {
        const char* what;
        void (*change)(FilmRecord&);
        QByteArray text;
    } cases[] = {
        {"example", [](FilmRecord&) {}, "AL_2____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"3 chars with blank", [](FilmRecord& f) { f.FilmName = "a b"; },
         "A_B_____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"10 chars", [](FilmRecord& f) { f.FilmName = "abcdefghij"; },
         "ABCDEFGH 2.700 100 1.080 1.000 0.000 90 3"},
        {"padded stored name", [](FilmRecord& f) { f.FilmName = "gold    "; },
         "GOLD____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"empty name", [](FilmRecord& f) { f.FilmName.clear(); },
         "________ 2.700 100 1.080 1.000 0.000 90 3"},
        {"time 90.5", [](FilmRecord& f) { f.TimeSet = 90.5; },
         "AL_2____ 2.700 100 1.080 1.000 0.000 90.5 3"},
        {"tooling 99.6", [](FilmRecord& f) { f.Tooling = 99.6; },
         "AL_2____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"tooling 99.5 half up", [](FilmRecord& f) { f.Tooling = 99.5; },
         "AL_2____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"three decimals half away from zero",
         [](FilmRecord& f) {
             // Four fields cover the rounding at once: 2.0005 gives 2.001, -1.0005 gives -1.001,
             // 12.3456 gives 12.346 and 0.0004 drops to 0.000. TimeSet and SensorAvg are not
             // padded to three decimals.
             f.Density = 2.0005;
             f.ZFactor = -1.0005;
             f.EndThick = 12.3456;
             f.ThickSet = 0.0004;
         },
         "AL_2____ 2.001 100 -1.001 12.346 0.000 90 3"},
        {"sensor set 12.5", [](FilmRecord& f) { f.SensorAvg = 12.5; },
         "AL_2____ 2.700 100 1.080 1.000 0.000 90 12.5"},
    };
    for (const auto& c : cases) {
        FilmRecord f = al2();
        c.change(f);
        EXPECT_EQ(filmText(f), c.text) << c.what;
    }
}

TEST(FilmText, Latin1Capitals) {
    // Latin-1 letters keep one byte each; the two without a Latin-1 capital stay as they are.
    EXPECT_EQ(filmNameText(QString::fromLatin1("\xe9t\xe9 \xdf\xff")),
              QByteArray("\xc9T\xc9_\xdf\xff__"));
    // Of these characters just the letters change; the hyphen, digit and underscore stay, and
    // underscores fill the name to eight.
    EXPECT_EQ(filmNameText(QStringLiteral("a_b-1")), QByteArray("A_B-1___"));
}

TEST(FilmText, FilmCharacter) {
    EXPECT_EQ(filmCharacter(1), QByteArray("1"));
    EXPECT_EQ(filmCharacter(9), QByteArray("9"));
    // The character is 48 plus the number, so 10 runs on past the digits to 58, a colon.
    EXPECT_EQ(filmCharacter(10), QByteArray(":"));
    EXPECT_EQ(filmCharacter(0), QByteArray("0"));
    // Compared as unsigned, since 147 reads as -109 where char is signed.
    EXPECT_EQ(quint8(filmCharacter(99)[0]), 147);
    EXPECT_THROW(filmCharacter(100), std::out_of_range);
    EXPECT_THROW(filmCharacter(-1), std::out_of_range);
}
