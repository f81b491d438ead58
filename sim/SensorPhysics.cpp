// SPDX-License-Identifier: GPL-3.0-or-later
#include "SensorPhysics.h"

#include <algorithm>
#include <cmath>

namespace tamrix::sim {

namespace {
// The source's rate settles within a few seconds after the shutter moves.
constexpr double SettleSeconds = 0.7;
// Below this a shielded crystal counts as quiet, so a closed shutter reads exactly 0.
constexpr double QuietRate = 0.001;
} // namespace

double SensorPhysics::hertzPerKiloAngstrom(double frequency) {
    // Δf = -2.26e-6 f² Δm/A (Hz, g/cm²); 1 kÅ of density 1 is 1e-5 g/cm².
    return 2.26e-6 * frequency * frequency * 1e-5;
}

void SensorPhysics::step(double dt, double sourceRate, double toolFactor, double density,
                         double filter, double noise) {
    m_crystalRate += (sourceRate - m_crystalRate) * (1.0 - std::exp(-dt / SettleSeconds));
    const bool quiet = sourceRate == 0 && m_crystalRate < QuietRate;
    if (quiet) m_crystalRate = 0;

    const double measured = std::max(0.0, m_crystalRate + noise) * toolFactor;
    m_rate += (measured - m_rate) / std::max(1.0, filter);
    if (quiet && m_rate < QuietRate) m_rate = 0;

    const double deposited = m_crystalRate * dt / 1000.0; // kÅ at the crystal
    m_thickness += deposited * toolFactor;
    m_frequency -= hertzPerKiloAngstrom(m_frequency) * density * deposited;
    m_frequency = std::max(0.0, m_frequency);
}

} // namespace tamrix::sim
