// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct Readouts : MonitorFixture {
    ReadoutDisplay& display = ctl.readouts();
    Readouts() {
        start();
        ctl.tmrUpdate_Timer();
    }
    void setSlot(double t, double rate, double thick) {
        history.AvgHistory[size_t(history.HistIndex)] = {t, rate, thick};
    }
};

} // namespace

TEST(ReadoutDisplayTest, DisplayModeRelabelsAtOnceAndFillsAtTheNextShow) {
    Readouts f;
    EXPECT_EQ(f.view.readout[3], QString()); // Display 0: sensor boxes untouched
    EXPECT_EQ(f.view.readout[6], QStringLiteral("OFF"));
    f.display.setDisplay(3);
    EXPECT_EQ(f.view.sensorView, 3);
    EXPECT_EQ(f.view.label[3], QStringLiteral("Freq 1 (Hz)"));
    EXPECT_EQ(f.view.label[8], QStringLiteral("Freq 6 (Hz)"));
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
    EXPECT_EQ(f.display.Display(), 7);
    EXPECT_EQ(f.view.sensorView, 2);
    EXPECT_EQ(f.view.label[5], QStringLiteral("Thick 3 (kA)"));
}

TEST(ReadoutDisplayTest, TimeBoxesOnlyWhileRunning) {
    Readouts f;
    f.view.readout[10] = QStringLiteral("0:09:59");
    f.setSlot(125, 2.5, 1.0);
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:09:59"));
    EXPECT_EQ(f.view.readout[1], QStringLiteral("2.50"));
    EXPECT_EQ(f.view.readout[2], QStringLiteral("1.000"));
    EXPECT_EQ(f.view.readout[9], QStringLiteral("1.500"));

    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[10], QStringLiteral("0:02:05"));
    EXPECT_EQ(f.view.readout[11], QStringLiteral("0:03:21"));
    f.setSlot(130, 0, 1.0);
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[11], QString());
    f.setSlot(130, 2.5, 1.6);
    f.display.ShowReadings(RunMode::Running);
    EXPECT_EQ(f.view.readout[11], QStringLiteral("0:00:00"));

    f.view.readout[1].clear();
    f.display.ShowReadings(RunMode::Off);
    EXPECT_EQ(f.view.readout[1], QString());
}

TEST(ReadoutDisplayTest, FinalThicknessFromTheActiveFilm) {
    Readouts f;
    f.films[1].EndThick = 1000;
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[9], QString());
    f.films[1].EndThick = 99.996;
    f.display.ShowReadings(RunMode::Ready);
    EXPECT_EQ(f.view.readout[9], QStringLiteral("100.00"));
}
