// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchDir.h"
#include "monitor/core/SettingsStore.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Checks how the alarm thresholds pass through the settings file: loaded with defaults for absent
// keys, saved and loaded again, or left alone by a program that has none. Each test writes an ini
// file in its own scratch folder and compares the alarm values or the file's bytes afterwards.
const QString AlarmIni = QStringLiteral("Monitor.ini");

struct AlarmObjects {
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys;
    QString dbFile;
    ViewSettings view;
    ServiceSettings services;
    MqttSettings mqtt;
    AlarmSettings alarms{55, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}; // no default among them
    // Without alarms the last member is null, which tells load and save to skip the section. With
    // them it points into this object, which must outlive the result.
    ProgramSettings settings(bool withAlarms) {
        return {comm,     devices, dataLog,
                sys,      dbFile,  view,
                services, mqtt,    withAlarms ? &alarms : nullptr};
    }
};

} // namespace

TEST(AlarmSettings, MissingKeysGiveDefaultsAndWrittenOnesComeBack) {
    fakes::ScratchDir dir;
    AlarmObjects o;
    auto s = o.settings(true);
    // Only RateLow is in the file, so the other ten fields must change from 55 or 7 to their
    // defaults.
    LoadSettings(dir.write(AlarmIni, "[Alarms]\r\nRateLow=1.5\r\n"), s);
    AlarmSettings expected;
    expected.RateLow = 1.5;
    EXPECT_EQ(o.alarms, expected);
    EXPECT_EQ(o.alarms.CrystalLowPercent, 10);
    EXPECT_EQ(o.alarms.RateSeconds, 5);
    EXPECT_EQ(o.alarms.DiskLowMB, 200);
    EXPECT_EQ(o.alarms.CrystalFailed, 1);
    EXPECT_EQ(o.alarms.Sound, 0);
    EXPECT_EQ(o.alarms.EscalateMinutes, 0);

    o.alarms = {5, 0, 1.25, 4.5, 3, 0, 0, 0, 50, 1, 2.5};
    const AlarmSettings saved = o.alarms;
    SaveSettings(dir.path(AlarmIni), o.settings(true));
    const QByteArray text = dir.read(AlarmIni);
    // The key the file had stays where it was; the others follow it.
    EXPECT_TRUE(text.contains("[Alarms]\r\nRateLow=1.25\r\nCrystalLowPercent=5\r\n"))
        << text.constData();
    // Starts again from 55 and 7s, none of which were saved, so a match can only come from the
    // file.
    AlarmObjects back;
    auto b = back.settings(true);
    LoadSettings(dir.path(AlarmIni), b);
    EXPECT_EQ(back.alarms, saved);
}

TEST(AlarmSettings, AProgramWithoutAlarmsLeavesTheSectionAlone) {
    fakes::ScratchDir dir;
    AlarmObjects o;
    const QByteArray before = "[Alarms]\r\nRateHigh=9\r\n";
    SaveSettings(dir.write(AlarmIni, before), o.settings(false));
    EXPECT_TRUE(dir.read(AlarmIni).contains(before));
    auto s = o.settings(false);
    LoadSettings(dir.path(AlarmIni), s);
    // The file says 9; 7 is neither that nor the default, so loading neither read nor reset it.
    EXPECT_EQ(o.alarms.RateHigh, 7); // not touched
}
