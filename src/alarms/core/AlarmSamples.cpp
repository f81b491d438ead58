// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/AlarmSamples.h"

namespace tamrix {

// Flattens alarms into the samples the broker's messages carry, with the kind turned into its
// name; the list and the event message both go through the same single conversion.
AlarmSample alarmSample(const Alarm& a) {
    return {alarmKindName(a.kind), a.sensor,   a.text, a.raised, a.active,
            a.acknowledged,        a.escalated};
}

QList<AlarmSample> alarmSamples(const std::vector<Alarm>& alarms) {
    QList<AlarmSample> out;
    for (const Alarm& a : alarms) out.append(alarmSample(a));
    return out;
}

QJsonObject alarmEventMessage(const AlarmEvent& e) {
    return alarmEventJson(alarmEventName(e.type), alarmSample(e.alarm), e.time);
}

} // namespace tamrix
