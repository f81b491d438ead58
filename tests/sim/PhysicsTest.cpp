// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimModelFixture.h"

using namespace tamrix::sim;

namespace {

// Runs the simulated deposition against the model directly, reading it through the same text
// commands a client would send. A test writes film 1, opens or closes the shutter with U1 and U0,
// lets time pass with wait() and compares readings from before and after. Snapshots gather the
// readings of the six sensors and the two averages, so that whole states can be compared. The film
// must be written before the shutter opens, as its last value picks the sensors that take part.
struct Snapshot {
    // Indexed by sensor number, 1 to 6; slot 0 stays zero.
    double freq[7], rate[7], thick[7], avgRate, avgThick;
};

Snapshot read(SimModelFixture& f) {
    Snapshot s{};
    for (int i = 1; i <= 6; ++i) {
        s.freq[i] = f.value("P" + QByteArray::number(i));
        s.rate[i] = f.value("L" + QByteArray::number(i));
        s.thick[i] = f.value("N" + QByteArray::number(i));
    }
    s.avgRate = f.value("M");
    s.avgThick = f.value("O");
    return s;
}

// Compares exactly, without a tolerance: with the shutter closed and the rate gone, not even the
// last digit may move.
void expectSame(const Snapshot& a, const Snapshot& b, const char* when) {
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(a.freq[i], b.freq[i]) << when << ", sensor " << i;
        EXPECT_EQ(a.rate[i], b.rate[i]) << when << ", sensor " << i;
        EXPECT_EQ(a.thick[i], b.thick[i]) << when << ", sensor " << i;
    }
}

} // namespace

TEST(Physics, ShutterOpenDepositsAndClosedStandsStill) {
    SimModelFixture f;
    // Sensors 1 and 3 only.
    ASSERT_EQ(f.run("A1AL______ 2.700 100 1.000 0.000 0.000 0 5").status, 'A');
    const Snapshot start = read(f);
    f.wait(30);
    expectSame(start, read(f), "closed from the start");
    EXPECT_EQ(start.rate[1], 0);

    ASSERT_EQ(f.run("U1").status, 'A');
    f.wait(10);
    const Snapshot open = read(f);
    for (int s : {1, 3}) {
        EXPECT_GT(open.rate[s], 2.0) << s;
        EXPECT_LT(open.rate[s], 3.2) << s;
        // Thickness is in kÅ, so this asks for more than 15 Å after 10 s.
        EXPECT_GT(open.thick[s], 0.015) << s;
        EXPECT_LT(open.freq[s], start.freq[s]) << s;
    }
    for (int s : {2, 4, 5, 6}) {
        EXPECT_EQ(open.rate[s], 0) << "sensor outside the film's set, " << s;
        EXPECT_EQ(open.thick[s], 0) << s;
        EXPECT_EQ(open.freq[s], start.freq[s]) << s;
    }
    // Rates come with two decimals, so each is off by up to 0.005. The mean of two and the
    // reported average can then differ by 0.01; the rest is slack. Thickness has three decimals
    // and a tenth of that tolerance.
    EXPECT_NEAR(open.avgRate, (open.rate[1] + open.rate[3]) / 2, 0.011);
    EXPECT_NEAR(open.avgThick, (open.thick[1] + open.thick[3]) / 2, 0.0011);
    // Aluminium at some 2.5 Å/s for 10 s: about 25 Å, a frequency fall of about 55 Hz.
    EXPECT_NEAR(start.freq[1] - open.freq[1], 55, 15);

    f.wait(10);
    const Snapshot later = read(f);
    EXPECT_GT(later.thick[1], open.thick[1]);
    EXPECT_LT(later.freq[1], open.freq[1]);

    ASSERT_EQ(f.run("U0").status, 'A');
    f.wait(1);
    // Read one second after closing: the rate falls off gradually and does not drop to zero at
    // once.
    const double decaying = f.value("L1");
    EXPECT_LT(decaying, later.rate[1]);
    f.wait(20);
    const Snapshot closed = read(f);
    EXPECT_EQ(closed.rate[1], 0) << "the rate dies away";
    EXPECT_EQ(closed.avgRate, 0);
    f.wait(30);
    expectSame(closed, read(f), "closed again");

    // Zeroing clears the thickness; the crystal keeps its mass.
    ASSERT_EQ(f.run("S").status, 'A');
    const Snapshot zeroed = read(f);
    EXPECT_EQ(zeroed.thick[1], 0);
    EXPECT_EQ(zeroed.avgThick, 0);
    EXPECT_EQ(zeroed.freq[1], closed.freq[1]);
}

TEST(Physics, ToolingDensityAndFinalThickness) {
    SimModelFixture f;
    // Crystal 1 at 50 % tooling; film tooling 200 %, density 5, final thickness 0.05 kÅ,
    // sensors 1 and 2.
    ASSERT_EQ(f.run("B0.25 0 1 0 4 50 100 100 100 100 100 ").status, 'A');
    ASSERT_EQ(f.run("A1DENSE___ 5.000 200 1.000 0.050 0.000 0 3").status, 'A');
    // Taken before the shutter opens, as the base for the frequency fall checked below.
    const double f2 = f.value("P2");
    ASSERT_EQ(f.run("U1").status, 'A');
    f.wait(3);
    // Film tooling acts on both sensors and cancels in the ratio. What is left is 50 % against 100
    // % crystal tooling and the source's 97 %: 0.5 / 0.97, about 0.515.
    const double t1 = f.value("N1"), t2 = f.value("N2");
    // Sensor 2 sits where the source sends 97 % of what sensor 1 gets.
    EXPECT_NEAR(t1 / t2, 0.5 / 0.97, 0.03);
    // Material at the crystal 2: thickness / 2 (film tooling); 813 Hz per kÅ at density 1.
    EXPECT_NEAR(f2 - f.value("P2"), t2 / 2 * 5 * 813, 0.2 * t2 / 2 * 5 * 813 + 0.2);

    // Still open after 3 s, which shows that the closing seen next comes from the thickness
    // reached and not from the write.
    EXPECT_EQ(f.data("U?"), "1");
    f.wait(30);
    EXPECT_EQ(f.data("U?"), "0") << "the shutter closes at the final thickness";
    EXPECT_GE(f.value("O"), 0.05);
    EXPECT_LT(f.value("O"), 0.06);
}

TEST(Physics, SensorSetOfTheActiveFilm) {
    // Values a film write accepts but that name no sensor, or more than there are.
    const struct {
        // The value is a bit mask with sensor 1 in the lowest bit: 3 is 1 + 2, sensors 1 and 2,
        // and 32 is sensor 6 alone. Zero, negative and huge values fall back to sensor 1, as does
        // 1024, whose only bit lies beyond the sixth sensor.
        const char* sensorAvg;
        std::vector<int> active;
    } cases[] = {{"3", {1, 2}}, {"32", {6}}, {"0", {1}}, {"-1", {1}}, {"1e30", {1}}, {"1024", {1}}};
    for (const auto& c : cases) {
        SimModelFixture f;
        ASSERT_EQ(
            f.run(QByteArray("A1SET_____ 1.000 100 1.000 1.000 0.000 0 ") + c.sensorAvg).status,
            'A')
            << c.sensorAvg;
        EXPECT_EQ(f.instrument.activeSensors(), c.active) << c.sensorAvg;
    }
}
