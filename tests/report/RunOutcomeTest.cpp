// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/RunOutcome.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Ten readings a second apart: the average rate is the elapsed time (0 .. 9 A/s), the
// thickness a tenth of it; sensor 1 falls 100 Hz a second from 5.9 MHz, sensor 2 reads no
// frequency in its first second.
struct Fixture {
    RunInfo run;
    std::vector<ReadingRow> readings;

    Fixture() {
        run.sensorCount = 2;
        run.film.EndThick = 2.0;
        // One second longer than the last reading at 9 s, so a shutter still open counts to 10 and
        // not to 9.
        run.duration = 10;
        // Unlike the last reading's 0.9, so a test can tell which of the two the outcome used.
        run.finalAvgThick = 2.1;
        SysParams s = SysParams::defaults();
        // Limits 1 MHz apart make the percentages easy to follow: 5.9 MHz is 90 % of the way up,
        // and 100 Hz is 0.01 %.
        s[SysParams::FreqMin] = 5.0;
        s[SysParams::FreqMax] = 6.0;
        run.sys = s;
        for (int t = 0; t < 10; ++t) {
            ReadingRow r;
            r.elapsed = t;
            r.avgRate = t;
            r.avgThick = t / 10.0;
            r.freq[0] = 5900000.0 - 100.0 * t;
            r.freq[1] = t == 0 ? 0.0 : 5500000.0 - 50.0 * t;
            readings.push_back(r);
        }
    }
};

// The kind is stored as text, so it comes from eventKindText, as in a recorded run.
RunEvent shutter(bool open, double t) {
    return {t, eventKindText(open ? EventKind::ShutterOpen : EventKind::ShutterClose), {}};
}

// The rate figures are empty where no reading fell into an open spell; the seconds and the count
// are 0 then.
struct ShutterCase {
    const char* name;
    std::vector<RunEvent> events;
    double openSeconds;
    int count;
    std::optional<double> mean, stdDev, min, max;
};

} // namespace

TEST(RunOutcome, RateWhileTheShutterWasOpen) {
    const RunEvent note{5, eventKindText(EventKind::Note), QStringLiteral("not the shutter")};
    // A reading at the opening counts, one at the closing does not: open from 2 to 6 takes the
    // rates 2, 3, 4 and 5, with mean 3.5. Their squared differences add up to 5, and the divisor
    // is one less than the count, hence the root of 5/3. Two spells are pooled: rates 1 and 8 have
    // mean 4.5 and squares adding up to 24.5, divided by 1. A single reading gives 0, as there is
    // no spread to divide.
    const ShutterCase cases[] = {
        {"opened and closed",
         {shutter(true, 2), note, shutter(false, 6)},
         4,
         4,
         3.5,
         std::sqrt(5.0 / 3.0),
         2,
         5},
        {"a close first: open since START", {shutter(false, 3)}, 3, 3, 1, 1, 0, 2},
        {"still open at the end", {shutter(true, 7)}, 3, 3, 8, 1, 7, 9},
        {"two spells",
         {shutter(true, 1), shutter(false, 2), shutter(true, 8), shutter(false, 9)},
         2,
         2,
         4.5,
         std::sqrt(24.5),
         1,
         8},
        {"an open while open changes nothing",
         {shutter(true, 2), shutter(true, 4), shutter(false, 6)},
         4,
         4,
         3.5,
         std::sqrt(5.0 / 3.0),
         2,
         5},
        {"one reading: no spread", {shutter(true, 9)}, 1, 1, 9, 0, 9, 9},
        {"never opened", {note}, 0, 0, {}, {}, {}, {}},
    };
    const Fixture f;
    for (const ShutterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome o = runOutcome(f.run, f.readings, c.events);
        EXPECT_DOUBLE_EQ(o.shutterOpenSeconds, c.openSeconds);
        EXPECT_EQ(o.rateCount, c.count);
        // Fatal, because the lines below read the values and may do so only when both sides have
        // one.
        ASSERT_EQ(o.rateMean.has_value(), c.mean.has_value());
        if (!c.mean) continue;
        EXPECT_DOUBLE_EQ(*o.rateMean, *c.mean);
        // The deviation comes out of a square root, so its last digits may differ from the
        // expected one's.
        EXPECT_NEAR(*o.rateStdDev, *c.stdDev, 1e-12);
        EXPECT_DOUBLE_EQ(*o.rateMin, *c.min);
        EXPECT_DOUBLE_EQ(*o.rateMax, *c.max);
    }
}

TEST(RunOutcome, FinalThicknessAgainstTheFilms) {
    // The percentage is the difference over the target: 2.1 against 2.0 is 5 %, and the last
    // reading's 0.9 is -55 %. A target of 0 gives no percentage, as there is nothing to divide by,
    // but the final thickness stands.
    struct Case {
        const char* name;
        std::optional<double> finalAvgThick;
        double target;
        std::optional<double> final, percent;
    } const cases[] = {
        {"above", 2.1, 2.0, 2.1, 5.0},
        {"below", 1.5, 2.0, 1.5, -25.0},
        {"no final in the run: its last reading", {}, 2.0, 0.9, -55.0},
        {"a film without a final thickness", 2.1, 0.0, 2.1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the case changes the run.
        Fixture f;
        f.run.finalAvgThick = c.finalAvgThick;
        f.run.film.EndThick = c.target;
        const RunOutcome o = runOutcome(f.run, f.readings, {});
        EXPECT_EQ(o.finalThickness, c.final);
        ASSERT_EQ(o.differencePercent.has_value(), c.percent.has_value());
        if (c.percent) {
            EXPECT_NEAR(*o.differencePercent, *c.percent, 1e-9);
        }
        EXPECT_DOUBLE_EQ(o.targetThickness, c.target);
    }
}

TEST(RunOutcome, DurationOfAnOpenRunIsAsFarAsItsReadings) {
    Fixture f;
    f.run.duration = 0; // still being recorded
    // With no duration recorded, the last reading at 9 s marks the end, so a shutter opened at 8 s
    // has been open for 1 s.
    const RunOutcome o = runOutcome(f.run, f.readings, {shutter(true, 8)});
    EXPECT_DOUBLE_EQ(o.duration, 9);
    EXPECT_DOUBLE_EQ(o.shutterOpenSeconds, 1);
}

TEST(RunOutcome, CrystalUseInHertzAndOfTheRange) {
    Fixture f;
    const RunOutcome o = runOutcome(f.run, f.readings, {});
    ASSERT_EQ(o.sensors.size(), 2u);
    const SensorUse& one = o.sensors[0];
    EXPECT_EQ(one.sensor, 1);
    // The first and the last reading give the use: 5,900,000 Hz less nine falls of 100 Hz.
    EXPECT_EQ(one.startHz, 5900000.0);
    EXPECT_EQ(one.endHz, 5899100.0);
    EXPECT_EQ(one.usedHz, 900.0);
    // Life is the place between the limits: (5.9 - 5.0) / 1.0 is 90 %. The 900 Hz used are 0.09 %
    // of the 1 MHz range.
    EXPECT_NEAR(*one.startLife, 90.0, 1e-9);
    EXPECT_NEAR(*one.endLife, 89.91, 1e-9);
    EXPECT_NEAR(*one.usedPercent, 0.09, 1e-9);
    // Its 0 Hz first second is no frequency: the crystal starts at its first one.
    const SensorUse& two = o.sensors[1];
    // The reading at 1 s, 5,500,000 - 50. From there to 9 s it falls eight times 50 Hz, so 400 Hz
    // and not 450.
    EXPECT_EQ(two.startHz, 5499950.0);
    EXPECT_EQ(two.usedHz, 400.0);
    EXPECT_NEAR(*two.usedPercent, 0.04, 1e-9);

    // An imported run has no system parameters, so no range to measure the use against.
    f.run.sys.reset();
    const RunOutcome imported = runOutcome(f.run, f.readings, {});
    // The use in hertz needs only the readings, so it stays; life and percentage need the limits
    // and go.
    EXPECT_EQ(imported.sensors[0].usedHz, 900.0);
    EXPECT_FALSE(imported.sensors[0].startLife);
    EXPECT_FALSE(imported.sensors[0].usedPercent);

    // Sensors the instrument did not report are not listed; one that never read has no use.
    f.run.sensorCount = 3;
    // The readings fill two sensors, so the third is listed because the count says three, but
    // without figures.
    const RunOutcome three = runOutcome(f.run, f.readings, {});
    ASSERT_EQ(three.sensors.size(), 3u);
    EXPECT_FALSE(three.sensors[2].startHz);
    EXPECT_FALSE(three.sensors[2].usedHz);
}
