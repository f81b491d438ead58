// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/core/Alarm.h"
#include "publish/core/AlarmMessages.h"

#include <QList>
#include <vector>

namespace tamrix {

// Alarms as the broker's messages take them.
AlarmSample alarmSample(const Alarm& a);
QList<AlarmSample> alarmSamples(const std::vector<Alarm>& alarms);
// The event's message, with the alarm as it stands after it.
QJsonObject alarmEventMessage(const AlarmEvent& e);

} // namespace tamrix
