// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Starts the controller and runs one tick, so each test begins with a filed reading of three
// sensors and with film 1 active. Tests then plant values where the display looks for them and
// call ShowReadings directly, without another readout.
struct Readouts : MonitorFixture {
    ReadoutDisplay& display = ctl.readouts();
    Readouts() {
        start();
        ctl.tmrUpdate_Timer();
    }
    // Overwrites the newest history entry in place: time in seconds, rate and thickness. HistIndex
    // does not move, so the next ShowReadings finds these numbers.
    void setSlot(double t, double rate, double thick) {
        history.AvgHistory[size_t(history.HistIndex)] = {t, rate, thick};
    }
};

} // namespace

// setDisplay changes the labels and the check mark, while the box texts wait for ShowReadings.
TEST(ReadoutDisplayTest, DisplayModeRelabelsAtOnceAndFillsAtTheNextShow) {
    Readouts f;
    EXPECT_EQ(f.view.readout[3], QString()); // Display 0: sensor boxes untouched
    // Box 6 belongs to sensor 4, which this three-sensor instrument lacks; it reads OFF even while
    // the sensor boxes in use are left alone.
    EXPECT_EQ(f.view.readout[6], QStringLiteral("OFF"));
    f.display.setDisplay(3);
    EXPECT_EQ(f.view.sensorView, 3);
    EXPECT_EQ(f.view.label[3], QStringLiteral("Freq 1 (Hz)"));
    EXPECT_EQ(f.view.label[8], QStringLiteral("Freq 6 (Hz)"));
    // Still empty although the label has already changed.
    EXPECT_EQ(f.view.readout[3], QString());
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[3], QStringLiteral("5900000.0"));

    f.display.setDisplay(1);
    EXPECT_EQ(f.view.label[4], QStringLiteral("Rate 2 (A/s)"));
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[4], QStringLiteral("2.50"));
    f.display.setDisplay(2);
    EXPECT_EQ(f.view.label[5], QStringLiteral("Thick 3 (kA)"));
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[5], QStringLiteral("1.000"));
    for (int box = 6; box <= 8; ++box) EXPECT_EQ(f.view.readout[box], QStringLiteral("OFF"));

    // Other values are kept but change neither the check mark nor the boxes.
    f.display.setDisplay(7);
    // The odd value is remembered, but the view stays with the thickness display chosen before it.
    EXPECT_EQ(f.display.Display(), 7);
    EXPECT_EQ(f.view.sensorView, 2);
    EXPECT_EQ(f.view.label[5], QStringLiteral("Thick 3 (kA)"));
}

TEST(ReadoutDisplayTest, TimeBoxesOnlyWhileRunning) {
    Readouts f;
    // A marker text: if Ready wrote to the time box, it would be gone.
    f.view.readout[10] = QStringLiteral("0:09:59");
    f.setSlot(125, 2.5, 1.0);
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:09:59"));
    EXPECT_EQ(f.view.readout[1], QStringLiteral("2.50"));
    EXPECT_EQ(f.view.readout[2], QStringLiteral("1.000"));
    // The end thickness of 1.5 that addFilms gave film 1.
    EXPECT_EQ(f.view.readout[9], QStringLiteral("1.500"));

    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:02:05"));
    // From 1.0 to 1.5 kA there are 500 A to go, 200 s at 2.5 A/s; the expected text is one second
    // more, 201 s.
    EXPECT_EQ(f.view.readout[11], QStringLiteral("0:03:21"));
    // At a rate of zero no remaining time can be worked out, so the box is emptied.
    f.setSlot(130, 0, 1.0);
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[11], QString());
    // Already past the end thickness of 1.5, so the time left stops at zero and does not turn
    // negative.
    f.setSlot(130, 2.5, 1.6);
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[11], QStringLiteral("0:00:00"));

    // Emptied by hand, so a text found afterwards could only come from the call in Off mode.
    f.view.readout[1].clear();
    f.display.ShowReadings(RunMode::Off);
    EXPECT_EQ(f.view.readout[1], QString());
}

TEST(ReadoutDisplayTest, FinalThicknessFromTheActiveFilm) {
    Readouts f;
    // From 1000 up the box is left blank, with no overflow mark.
    f.films[1].EndThick = 1000;
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[9], QString());
    // The number of decimals is chosen before rounding: 99.996 is below 100 and gets two, which
    // then round up to 100.00.
    f.films[1].EndThick = 99.996;
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[9], QStringLiteral("100.00"));
}

TEST(ReadoutDisplayTest, ValuesAtRealisticMagnitudesInTheirBoxes) {
    // Says where a case plants its value and, through that, which box is read back.
    enum Kind { AvgRate, AvgThick, FinalThick, SensorRate, SensorThick, SensorFreq };
    // The texts here have at most seven characters, or nine for a frequency, and a longer one
    // becomes ####. So 9999.99 fits while 9999.995 would round to 10000.00, and -12.346 fits while
    // -123.456 does not. An average or film thickness of 1000 or more is blank instead.
    const struct {
        Kind kind;
        double value;
        const char* text;
    } cases[] = {
        // Rates: two decimals, rounded in decimal (2.675 is 2.67499... in binary).
        {AvgRate, 2.675, "2.68"},
        {AvgRate, -2.675, "-2.68"},
        {AvgRate, 0.004, "0.00"},
        {AvgRate, 9.994, "9.99"},
        {AvgRate, 99.995, "100.00"},
        {AvgRate, 9999.99, "9999.99"},
        {AvgRate, 9999.995, "####"},
        {AvgRate, 1e308, "####"},
        {SensorRate, 2.675, "2.68"},
        {SensorRate, 1e308, "####"}, // filed rounded to 0.001 without becoming infinite
        // Thicknesses of the averages and the film: decimals by magnitude, none from 1000.
        {AvgThick, 9.9994, "9.999"},
        {AvgThick, 9.9996, "10.000"},
        {AvgThick, 12.345, "12.35"},
        {AvgThick, 99.994, "99.99"},
        {AvgThick, 99.996, "100.00"},
        {AvgThick, 123.456, "123.5"},
        {AvgThick, 999.94, "999.9"},
        {AvgThick, 999.96, "1000.0"},
        {AvgThick, 1000, ""},
        {AvgThick, 1e219, ""},
        {AvgThick, -12.3456, "-12.346"},
        {AvgThick, -123.456, "####"},
        {FinalThick, 150, "150.0"},
        // A sensor's thickness: always three decimals, so up to 999.999.
        {SensorThick, 12.3456, "12.346"},
        {SensorThick, 123.4564, "123.456"},
        {SensorThick, 999.9994, "999.999"},
        {SensorThick, 999.9996, "####"},
        {SensorThick, 1e219, "####"},
        // Crystal frequencies in Hz, one decimal.
        {SensorFreq, 5987654.25, "5987654.3"},
        {SensorFreq, 5999999.95, "6000000.0"},
        {SensorFreq, 9999999.94, "9999999.9"},
        {SensorFreq, 9999999.95, "####"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since the display skips boxes whose numbers have not
        // changed and one case could otherwise hide the next.
        Readouts f;
        // Box 3 shows sensor 1 and serves the three sensor kinds; the other kinds choose their
        // own.
        int box = 3;
        switch (c.kind) {
        case AvgRate:
            f.setSlot(0, c.value, 1);
            box = 1;
            break;
        case AvgThick:
            f.setSlot(0, 2.5, c.value);
            box = 2;
            break;
        case FinalThick:
            f.films[1].EndThick = c.value;
            box = 9;
            break;
        case SensorRate:
            // Read from the instrument as it would send it, and filed as a reading is.
            f.instrument.handler = [&f, v = c.value](const QByteArray& cmd) {
                // Seventeen significant digits carry a double over unchanged, whereas the fake's
                // usual four decimals would turn 99.995 into the same text but lose finer values.
                if (cmd == "L1")
                    return std::optional<FakeReply>(FakeReply::ok(QByteArray::number(v, 'g', 17)));
                // Sensor 1 drops by 1 Hz before it answers, so this readout differs from the one
                // taken in Readouts().
                if (cmd == "P1") f.tamrix.freq[1] -= 1;
                return f.tamrix.answer(cmd);
            };
            ASSERT_TRUE(f.ctl.ReadTamrix());
            f.display.setDisplay(1);
            break;
        case SensorThick:
            // Sensor thicknesses are planted in the current readings, frequencies in the history,
            // because the display takes them from there.
            f.cmds.readings.Thick[1] = c.value;
            f.display.setDisplay(2);
            break;
        case SensorFreq:
            f.history.ChanFreq[1] = c.value;
            f.display.setDisplay(3);
            break;
        }
        f.display.ShowReadings(RunMode::Ready);
        EXPECT_EQ(f.view.readout[box].toStdString(), std::string(c.text)) << c.value;
    }
}

TEST(ReadoutDisplayTest, OnlyBoxesWhoseNumbersChangedGetANewText) {
    Readouts f;
    // With frequencies in the sensor boxes, one sensor's number can be changed without touching
    // the averages or the times.
    f.display.setDisplay(3);
    f.setSlot(125.2, 2.5, 1.0);
    f.display.ShowReadings(RunMode::Running);
    // Copies the twelve counters, so before keeps its values while the view goes on counting.
    auto sets = [&f] { return std::vector<int>(f.view.readoutSets, f.view.readoutSets + 12); };
    const std::vector<int> before = sets();

    // The same numbers, and an elapsed time within the same second: nothing is set.
    f.setSlot(125.9, 2.5, 1.0);
    // 125.2 and 125.9 both read 0:02:05, so the elapsed time gives no reason to set its box again.
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(sets(), before);

    // One sensor's frequency: its box alone.
    f.history.ChanFreq[1] -= 0.5;
    f.display.ShowReadings(RunMode::Running);
    std::vector<int> expected = before;
    // Exactly one more text for box 3; a box set without need, or set twice, makes the lists
    // differ.
    ++expected[3];
    EXPECT_EQ(sets(), expected);
    EXPECT_EQ(f.view.readout[3], QStringLiteral("5899999.5"));

    // The next second, and another quantity in the sensor boxes, are shown.
    f.setSlot(126, 2.5, 1.0);
    // Box 4 last held a frequency, so the change of quantity must refill it although no new
    // reading has arrived.
    f.display.setDisplay(1);
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:02:06"));
    EXPECT_EQ(f.view.readout[4], QStringLiteral("2.50"));
}
