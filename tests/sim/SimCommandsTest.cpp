// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilmChar.h"
#include "SimModelFixture.h"

#include <QRegularExpression>

using namespace tamrix::sim;

// Puts commands to the simulated instrument without frames or transport and checks the status
// letter and the data of the answer. Status A means done, C an unknown command and D bad
// arguments. The tests cover the whole command set, the number of films a version offers, the
// precision at which films are kept, and the return to defaults. Writes are checked by reading
// them back with the matching "?" command, and refused writes by finding the old values still
// there.
TEST(SimCommands, EveryCommandAnsweredOrRefused) {
    SimModelFixture f;
    struct Case {
        QByteArray command;
        char status;
        const char* data; // a pattern for the data of "A"
    } cases[] = {
        {"@", 'A', "^TAMRIX 4\\.10$"},
        {"J", 'A', "^6$"},
        {"P1", 'A', "^59\\d{5}\\.\\d$"},
        {"P6", 'A', "^59\\d{5}\\.\\d$"},
        {"L3", 'A', "^0\\.00$"},
        {"N6", 'A', "^0\\.000$"},
        {"M", 'A', "^0\\.00$"},
        {"O", 'A', "^0\\.000$"},
        {"A1?", 'A', "^FILM_1__ 1\\.000 100 1\\.000 1\\.000 0\\.000 0 63$"},
        {"A" + filmChar(99) + "?", 'A', "^FILM_99_ "},
        {"D99", 'A', "^$"},
        {"D1", 'A', "^$"},
        {"B?", 'A', "^0\\.25 0 1 0 4 100 100 100 100 100 100$"},
        {"C?", 'A', "^5 6 0 10 0 100 0$"},
        {"U?", 'A', "^0$"},
        {"U1", 'A', "^$"},
        {"U0", 'A', "^$"},
        {"S", 'A', "^$"},
        {"T", 'A', "^$"},
        {"Z", 'A', "^$"},
        // unknown commands
        {"X", 'C', nullptr},
        {"p1", 'C', nullptr},
        {"", 'C', nullptr},
        // bad arguments
        {"P0", 'D', nullptr},
        {"P7", 'D', nullptr},
        {"L", 'D', nullptr},
        {"N1x", 'D', nullptr},
        {"M1", 'D', nullptr},
        {"@1", 'D', nullptr},
        {"A0?", 'D', nullptr},
        {"A" + filmChar(100) + "?", 'D', nullptr},
        {"A", 'D', nullptr},
        {"D0", 'D', nullptr},
        {"D100", 'D', nullptr},
        {"D", 'D', nullptr},
        {"D 1", 'D', nullptr},
        {"U2", 'D', nullptr},
        {"U", 'D', nullptr},
        {"S1", 'D', nullptr},
        {"B1 2 3 ", 'D', nullptr},
        {"C5 6 0 10 0 100 0 1 ", 'D', nullptr},
        {"C5 6 0 ten 0 100 0 ", 'D', nullptr},
        {"A1SHORT", 'D', nullptr},
        {"A1NAME____ 1 2 3 4 5 6", 'D', nullptr},
        {"A1NAME____ 1 2 3 4 5 6 x", 'D', nullptr},
        {"A1NAME____ 1 2 3 4 5 6 7 8", 'D', nullptr},
    };
    // The rows share one instrument and run in order. Rates and thicknesses are read as zero
    // before U1 opens the shutter, and "U?" comes before it too.
    for (const Case& c : cases) {
        const SimReply r = f.run(c.command);
        EXPECT_EQ(r.status, c.status) << c.command.constData();
        // A refused command has no pattern and must bring no data at all.
        const QString pattern = c.data ? QString::fromLatin1(c.data) : QStringLiteral("^$");
        EXPECT_TRUE(QRegularExpression(pattern).match(QString::fromLatin1(r.data)).hasMatch())
            << c.command.constData() << " answered " << r.data.constData();
    }
}

TEST(SimCommands, FilmCountFollowsTheVersion) {
    // Nine films need both the "TAMRIX " prefix and a number below 4.09. A bare "4.08" lacks the
    // prefix and gets 99, like any other text here.
    const std::pair<const char*, int> cases[] = {
        {"TAMRIX 4.08", 9}, {"TAMRIX 3.00", 9}, {"TAMRIX 4.09", 99}, {"4.08", 99}, {"OTHER", 99}};
    for (const auto& [version, films] : cases) {
        SimModelFixture f(SimConfig{version});
        // Tests both sides of the limit: the last film answers and the one after it is refused. A
        // takes the film as a single character, D as decimal digits.
        EXPECT_EQ(f.run("A" + filmChar(films) + "?").status, 'A') << version;
        EXPECT_EQ(f.run("A" + filmChar(films + 1) + "?").status, 'D') << version;
        EXPECT_EQ(f.run("D" + QByteArray::number(films + 1)).status, 'D') << version;
    }
    SimModelFixture two(SimConfig{"TAMRIX 4.10", 2});
    EXPECT_EQ(two.data("J"), "2");
    EXPECT_EQ(two.run("P3").status, 'D');
    // Two sensors give the mask 1 + 2 = 3, where six give 63.
    EXPECT_EQ(two.data("A1?").right(2), " 3") << "default films use the sensors there are";
}

TEST(SimCommands, FilmWriteReadsBackAsWritten) {
    SimModelFixture f;
    // Texts as the program writes them, and texts written by hand that the instrument keeps at
    // its own precision.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"AL_2____ 2.700 100 1.080 1.000 0.000 90 3", "AL_2____ 2.700 100 1.080 1.000 0.000 90 3"},
        {"SIO2____ 2.648 87 1.000 12.500 11.250 90.5 63",
         "SIO2____ 2.648 87 1.000 12.500 11.250 90.5 63"},
        {"lower ca  2.7456   99.6 1 1 0.0004 0 1", "lower ca 2.746 100 1.000 1.000 0.000 0 1"},
        {"MIXED___ -1.5 0 0.5 1e1 0 5999 0", "MIXED___ -1.500 0 0.500 10.000 0.000 5999 0"},
    };
    // One and two digit numbers up to the last film. The rows overwrite each other, so film 1 ends
    // up holding the MIXED one.
    for (int n : {1, 10, 99}) {
        for (const auto& [written, read] : cases) {
            ASSERT_EQ(f.run("A" + filmChar(n) + written).status, 'A') << written.constData();
            EXPECT_EQ(f.data("A" + filmChar(n) + "?"), read) << "film " << n;
        }
    }
    EXPECT_EQ(f.data("A2?").left(8), "FILM_2__") << "other films untouched";
    // A film whose answer would not fit in a reply frame is refused and the old one kept.
    EXPECT_EQ(f.run("A1HUGE____ 1e200 1 1 1 1 1 1").status, 'D');
    EXPECT_EQ(f.data("A1?").left(8), "MIXED___");
}

TEST(SimCommands, GroupWritesReadBackAndDefaultsRestoreAll) {
    SimModelFixture f;
    EXPECT_EQ(f.run("B0.5 1 0 1 8 90 91 92 93 94 95.5 ").status, 'A');
    EXPECT_EQ(f.data("B?"), "0.5 1 0 1 8 90 91 92 93 94 95.5");
    // C takes seven values, B above eleven; the count must match, as the three-value write below
    // shows.
    EXPECT_EQ(f.run("C 4.5  6.5 1 20 2 200 1 ").status, 'A') << "runs of blanks are fine";
    EXPECT_EQ(f.data("C?"), "4.5 6.5 1 20 2 200 1");
    EXPECT_EQ(f.run("C1 2 3 ").status, 'D');
    EXPECT_EQ(f.data("C?"), "4.5 6.5 1 20 2 200 1") << "a refused write changes nothing";

    // Film 5 is changed and made active first, so that Z has both a film and the selection to
    // undo.
    ASSERT_EQ(f.run("A5ALUMINUM 2.700 100 1.080 1.000 0.000 90 3").status, 'A');
    ASSERT_EQ(f.run("D5").status, 'A');
    EXPECT_EQ(f.run("Z").status, 'A');
    EXPECT_EQ(f.data("B?"), "0.25 0 1 0 4 100 100 100 100 100 100");
    EXPECT_EQ(f.data("C?"), "5 6 0 10 0 100 0");
    EXPECT_EQ(f.data("A5?"), "FILM_5__ 1.000 100 1.000 1.000 0.000 0 63");
    EXPECT_EQ(f.instrument.activeFilm(), 1);
}
