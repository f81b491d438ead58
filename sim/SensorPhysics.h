// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix::sim {

// One quartz crystal: what it reads while material arrives at it.
class SensorPhysics {
public:
    explicit SensorPhysics(double startFrequency) : m_frequency(startFrequency) {}

    // One measurement period of dt seconds. sourceRate is the rate (Å/s) the source sends to the
    // crystal, 0 when the shutter shields it; toolFactor scales crystal to substrate (1 = 100 %);
    // noise (Å/s) is added to what the crystal measures; filter is the rate filter length.
    void step(double dt, double sourceRate, double toolFactor, double density, double filter,
              double noise);
    void zeroThickness() { m_thickness = 0; }
    // A frequency lost to a fault rather than to material.
    void loseFrequency(double hz) { m_frequency = hz < m_frequency ? m_frequency - hz : 0; }

    double frequency() const { return m_frequency; } // Hz
    double rate() const { return m_rate; }           // Å/s at the substrate
    double thickness() const { return m_thickness; } // kÅ at the substrate

    // Frequency fall of a 6 MHz-class crystal per kÅ of material of density 1 (Sauerbrey).
    static double hertzPerKiloAngstrom(double frequency);

private:
    double m_crystalRate = 0; // true rate at the crystal, Å/s
    double m_rate = 0;
    double m_thickness = 0;
    double m_frequency;
};

} // namespace tamrix::sim
