// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimInstrument.h"

#include "support/NumberText.h"

#include <algorithm>

namespace tamrix::sim {

namespace {

// Each crystal starts a little below 6 MHz and sits at its own spot above the source.
constexpr double StartFrequency[] = {5987654.3, 5991210.8, 5979882.1,
                                     5995034.6, 5983417.9, 5989760.2};
constexpr double SpotFactor[] = {1.00, 0.97, 1.04, 0.99, 1.02, 0.96};
constexpr double NoiseShare = 0.03;
// A long pause between commands is not replayed period by period beyond this.
constexpr int MaxStepsPerAdvance = 200000;

std::vector<SimFilm> defaultFilms(int sensors) {
    std::vector<SimFilm> films;
    for (int n = 1; n <= SimInstrument::FilmSlots; ++n)
        films.push_back(SimFilm::defaults(n, sensors));
    return films;
}

} // namespace

SimInstrument::SimInstrument(SimConfig config, TimeSource now)
    : m_config(std::move(config)), m_now(std::move(now)), m_lastStep(m_now()),
      m_random(m_config.seed), m_films(defaultFilms(m_config.sensors)) {
    for (int s = 0; s < m_config.sensors; ++s) m_sensors.emplace_back(StartFrequency[s]);
}

int SimInstrument::filmCount() const {
    // Firmware up to 4.08 holds 9 films, later ones 99; the version is the text's last four
    // characters.
    const QByteArray& v = m_config.version;
    const double number = v.size() >= 5 ? leadingNumber(v.right(4)).value_or(0) : 0.0;
    return number != 0 && number <= 4.08 ? 9 : 99;
}

void SimInstrument::changed() {
    if (onStoredChange) onStoredChange();
}

void SimInstrument::setFilm(int n, const SimFilm& f) {
    m_films.at(size_t(n - 1)) = f;
    changed();
}

void SimInstrument::setParams(const SimParams& p) {
    m_params = p;
    changed();
}

void SimInstrument::resetDefaults() {
    m_films = defaultFilms(m_config.sensors);
    m_params = SimParams();
    m_active = 1;
    changed();
}

void SimInstrument::restore(const std::vector<SimFilm>& films, const SimParams& params) {
    for (size_t i = 0; i < films.size() && i < m_films.size(); ++i) m_films[i] = films[i];
    m_params = params;
}

void SimInstrument::zeroThickness() {
    for (auto& s : m_sensors) s.zeroThickness();
}

std::vector<int> SimInstrument::activeSensors() const {
    // Only the low bits name sensors; a value outside that range (or not a number at all)
    // names none, and must not reach a conversion it does not fit.
    const double value = film(m_active).values[SimFilm::SensorAvg];
    const long long bits = value >= 0 && value < 1024 ? static_cast<long long>(value) : 0;
    std::vector<int> out;
    for (int s = 1; s <= m_config.sensors; ++s)
        if (bits & (1LL << (s - 1))) out.push_back(s);
    if (out.empty()) out.push_back(1);
    return out;
}

double SimInstrument::average(double (SensorPhysics::*value)() const) const {
    const std::vector<int> set = activeSensors();
    double sum = 0;
    for (int s : set) sum += (sensorAt(s).*value)();
    return sum / double(set.size());
}

double SimInstrument::averageRate() const {
    return average(&SensorPhysics::rate);
}
double SimInstrument::averageThickness() const {
    return average(&SensorPhysics::thickness);
}

void SimInstrument::advance() {
    const double now = m_now();
    const double period = std::clamp(m_params.values[SimParams::Timebase], 0.05, 10.0);
    int steps = 0;
    while (now - m_lastStep >= period) {
        step(period);
        m_lastStep += period;
        if (++steps == MaxStepsPerAdvance) m_lastStep = now;
    }
}

void SimInstrument::step(double dt) {
    const SimFilm& f = film(m_active);
    const std::vector<int> set = activeSensors();
    m_faults.advance(dt, m_shutterOpen);
    const double target = m_faults.sourceRate(m_config.targetRate);
    for (int s = 1; s <= m_config.sensors; ++s) {
        const bool depositing = m_shutterOpen && std::find(set.begin(), set.end(), s) != set.end();
        const double source = depositing ? target * SpotFactor[s - 1] : 0.0;
        const double noise =
            source > 0 ? std::normal_distribution<double>(0.0, NoiseShare * source)(m_random) : 0;
        const double toolFactor = m_params.tooling(s) / 100.0 * f.values[SimFilm::Tooling] / 100.0;
        m_sensors[size_t(s - 1)].step(dt, source, toolFactor, f.values[SimFilm::Density],
                                      m_params.values[SimParams::Filter], noise);
        m_sensors[size_t(s - 1)].loseFrequency(m_faults.extraFall(s, dt));
    }
    // The final thickness ends the layer; a film without one deposits until told to stop.
    const double end = f.values[SimFilm::EndThick];
    if (m_shutterOpen && end > 0 && averageThickness() >= end) m_shutterOpen = false;
}

} // namespace tamrix::sim
