// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SensorFaults.h"
#include "SensorPhysics.h"
#include "SimFilm.h"
#include "SimParams.h"

#include <QByteArray>
#include <functional>
#include <random>
#include <vector>

namespace tamrix::sim {

struct SimConfig {
    QByteArray version = "TAMRIX 4.10";
    int sensors = 6;
    double targetRate = 2.5; // Å/s a sensor sees at 100 % tooling with the shutter open
    unsigned seed = 20240611;
};

// The simulated deposition monitor: films, system parameters, shutter and crystals. Time comes
// from the given source (seconds, never decreasing), so tests can drive it.
class SimInstrument {
public:
    using TimeSource = std::function<double()>;
    static constexpr int FilmSlots = 99; // held always; the version limits what can be reached

    SimInstrument(SimConfig config, TimeSource now);

    const QByteArray& version() const { return m_config.version; }
    int sensorCount() const { return m_config.sensors; }
    int filmCount() const;

    const SimFilm& film(int n) const { return m_films.at(size_t(n - 1)); }
    void setFilm(int n, const SimFilm& f);
    int activeFilm() const { return m_active; }
    void selectFilm(int n) { m_active = n; }
    const SimParams& params() const { return m_params; }
    void setParams(const SimParams& p);
    void resetDefaults();

    // Films and parameters as a whole, for the state file.
    const std::vector<SimFilm>& films() const { return m_films; }
    void restore(const std::vector<SimFilm>& films, const SimParams& params);
    // Called after films or parameters changed.
    std::function<void()> onStoredChange;

    void setSensorFaults(const SensorFaultSettings& s) { m_faults = SensorFaults(s); }

    bool shutterOpen() const { return m_shutterOpen; }
    void setShutter(bool open) { m_shutterOpen = open; }
    void zeroThickness();

    // Runs the physics up to now, one measurement period at a time.
    void advance();
    double frequency(int sensor) const {
        return m_faults.dead(sensor) ? 0 : sensorAt(sensor).frequency();
    }
    double rate(int sensor) const { return m_faults.dead(sensor) ? 0 : sensorAt(sensor).rate(); }
    double thickness(int sensor) const { return sensorAt(sensor).thickness(); }
    double averageRate() const;
    double averageThickness() const;
    // Sensors of the active film that exist on this instrument; sensor 1 when it names none.
    std::vector<int> activeSensors() const;

private:
    const SensorPhysics& sensorAt(int s) const { return m_sensors.at(size_t(s - 1)); }
    void step(double dt);
    void changed();
    double average(double (SensorPhysics::*value)() const) const;

    SimConfig m_config;
    TimeSource m_now;
    double m_lastStep;
    std::mt19937 m_random;
    std::vector<SimFilm> m_films;
    SimParams m_params;
    std::vector<SensorPhysics> m_sensors;
    int m_active = 1;
    bool m_shutterOpen = false;
    SensorFaults m_faults{SensorFaultSettings()};
};

} // namespace tamrix::sim
