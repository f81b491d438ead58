// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// When the operator is alarmed: Monitor.ini's [Alarms] section. A limit of 0 and a switch of 0
// turn their rule off.
struct AlarmSettings {
    double CrystalLowPercent = 10; // crystal life at or below this, in percent
    qint16 CrystalFailed = 1;
    double RateLow = 0;  // A/s, average rate below this with the shutter open
    double RateHigh = 0; // A/s, average rate above this with the shutter open
    double RateSeconds = 5;
    qint16 FinalThickness = 1;
    qint16 LinkLost = 1;        // off line while a run is in progress
    qint16 WriteFailed = 1;     // the data log or the run archive could not be written
    double DiskLowMB = 200;     // less free where the log or the archive lives
    qint16 Sound = 0;           // 1: a sound with each alarm raised
    double EscalateMinutes = 0; // unacknowledged this long: published again, escalated

    bool operator==(const AlarmSettings&) const = default;
};

} // namespace tamrix
