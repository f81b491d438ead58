// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix::sim {

// Faults of the crystals and the source, for the alarm tests. 0 turns a fault off.
struct SensorFaultSettings {
    int fallingCrystal = 0;        // --crystal-fall S:HZ: this crystal's frequency falls...
    double fallHzPerSecond = 0;    // ...this many Hz a second, deposition or not
    double rateDriftPerSecond = 0; // --rate-drift R: the source's rate moves R A/s a second
                                   // while the shutter is open
    int deadSensor = 0;            // --dead-sensor S[:SECONDS]: reads 0 Hz and 0 A/s...
    double deadAfter = 0;          // ...from this many seconds after the start
};

// The faults as the crystals live them, one measurement period at a time.
class SensorFaults {
public:
    explicit SensorFaults(SensorFaultSettings s) : m_settings(s) {}

    void advance(double dt, bool shutterOpen) {
        m_elapsed += dt;
        if (shutterOpen) m_openSeconds += dt;
    }
    // The rate the source sends, from the one it was set to.
    double sourceRate(double target) const;
    // Hz sensor s loses in a period of dt seconds beside what deposition takes.
    double extraFall(int sensor, double dt) const {
        return sensor == m_settings.fallingCrystal ? m_settings.fallHzPerSecond * dt : 0;
    }
    bool dead(int sensor) const {
        return sensor == m_settings.deadSensor && m_elapsed >= m_settings.deadAfter;
    }

private:
    SensorFaultSettings m_settings;
    double m_elapsed = 0;
    double m_openSeconds = 0;
};

enum class FaultOption { NotMine, Taken, Bad };

// Takes --crystal-fall, --rate-drift and --dead-sensor with their value; *error says what is
// wrong with a bad one.
FaultOption parseSensorFaultOption(const QString& name, const QString& value,
                                   SensorFaultSettings& s, QString* error);

} // namespace tamrix::sim
