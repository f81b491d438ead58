// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/core/Alarm.h"
#include "alarms/core/AlarmInput.h"
#include "commands/SysParams.h"
#include "monitor/core/AlarmSettings.h"

#include <optional>
#include <vector>

namespace tamrix {

// The alarm rules: fed once per tick, they raise an alarm in the tick its condition is seen
// (after the rule's seconds), keep it listed until it is acknowledged (as cleared once its
// condition is gone), and escalate one left unacknowledged too long. Every change comes back
// as an event. A value the instrument did not send in the tick never raises or clears.
class AlarmEngine {
public:
    AlarmEngine(const AlarmSettings& settings, const SysParams& sys);

    void setSettings(const AlarmSettings& settings) { m_settings = settings; }
    void setSystemParameters(const SysParams& sys) { m_sys = sys; }
    const AlarmSettings& settings() const { return m_settings; }

    std::vector<AlarmEvent> tick(const AlarmInput& in);
    // Nothing when that alarm is not listed or was acknowledged before.
    std::vector<AlarmEvent> acknowledge(AlarmKind kind, int sensor, const QDateTime& now);
    std::vector<AlarmEvent> acknowledgeAll(const QDateTime& now);

    // Newest last.
    const std::vector<Alarm>& alarms() const { return m_alarms; }
    // The alarms that still want the operator: listed and not acknowledged.
    int unacknowledgedCount() const;

private:
    enum class State { Unknown, Holds, Clear };
    struct Finding {
        AlarmKind kind;
        int sensor;
        State state;
        QString text;
    };
    struct RateWatch {
        std::optional<QDateTime> since; // the rate first seen outside its limit
    };

    void findCrystals(const AlarmInput& in, std::vector<Finding>& out) const;
    void findRate(const AlarmInput& in, AlarmKind kind, RateWatch& watch,
                  std::vector<Finding>& out);
    void findRun(const AlarmInput& in, std::vector<Finding>& out) const;
    void apply(const Finding& f, const QDateTime& now, std::vector<AlarmEvent>& events);
    void escalate(const QDateTime& now, std::vector<AlarmEvent>& events);
    std::vector<Alarm>::iterator find(AlarmKind kind, int sensor);

    AlarmSettings m_settings;
    SysParams m_sys;
    RateWatch m_rateLow, m_rateHigh;
    std::vector<Alarm> m_alarms;
};

} // namespace tamrix
