// SPDX-License-Identifier: GPL-3.0-or-later
#include "SensorFaults.h"

#include "support/NumberText.h"

#include <algorithm>
#include <optional>

namespace tamrix::sim {

namespace {

// Accepts a whole text only: toInt clears ok for an empty or non-numeric one. 0 has to be refused
// here, since in the settings it stands for "no fault".
std::optional<int> sensorNumber(const QString& text) {
    bool ok = false;
    const int s = text.toInt(&ok);
    return ok && s >= 1 && s <= 6 ? std::optional<int>(s) : std::nullopt;
}

// Both limits are inclusive. The comparisons also turn away a NaN, because it satisfies neither of
// them.
std::optional<double> numberIn(const QString& text, double min, double max) {
    const auto v = strictNumber(text.toLatin1());
    return v && *v >= min && *v <= max ? v : std::nullopt;
}

} // namespace

double SensorFaults::sourceRate(double target) const {
    // A source does not send negative material, however far it drifts.
    return std::max(0.0, target + m_settings.rateDriftPerSecond * m_openSeconds);
}

// NotMine leaves both s and *error untouched, so the caller can go on to its own message. Fields
// are set only once the whole value has passed.
FaultOption parseSensorFaultOption(const QString& name, const QString& value,
                                   SensorFaultSettings& s, QString* error) {
    const QString first = value.section(QLatin1Char(':'), 0, 0);
    // Without a colon this is empty; with several, all after the first stays together: "2:5:1"
    // gives "5:1".
    const QString second = value.section(QLatin1Char(':'), 1);
    if (name == QLatin1String("--crystal-fall")) {
        const auto sensor = sensorNumber(first);
        const auto hz = numberIn(second, 0, 1e7);
        if (!sensor || !hz) {
            *error = QStringLiteral("--crystal-fall wants SENSOR:HZ, a sensor 1 to 6 and the Hz "
                                    "it loses a second (got \"%1\")")
                         .arg(value);
            return FaultOption::Bad;
        }
        s.fallingCrystal = *sensor;
        s.fallHzPerSecond = *hz;
        return FaultOption::Taken;
    }
    if (name == QLatin1String("--rate-drift")) {
        const auto r = numberIn(value, -1e3, 1e3);
        if (!r) {
            *error = QStringLiteral("--rate-drift wants A/s a second from -1000 to 1000 (got "
                                    "\"%1\")")
                         .arg(value);
            return FaultOption::Bad;
        }
        s.rateDriftPerSecond = *r;
        return FaultOption::Taken;
    }
    if (name == QLatin1String("--dead-sensor")) {
        const auto sensor = sensorNumber(first);
        // "3" and "3:" both give 0 seconds, which makes sensor 3 dead from the start.
        const auto after = second.isEmpty() ? std::optional<double>(0) : numberIn(second, 0, 1e6);
        if (!sensor || !after) {
            *error = QStringLiteral("--dead-sensor wants SENSOR or SENSOR:SECONDS, a sensor 1 to "
                                    "6 (got \"%1\")")
                         .arg(value);
            return FaultOption::Bad;
        }
        s.deadSensor = *sensor;
        s.deadAfter = *after;
        return FaultOption::Taken;
    }
    return FaultOption::NotMine;
}

} // namespace tamrix::sim
