// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tamrix {

// One alarm as the broker is told of it; the alarm rules fill it.
struct AlarmSample {
    QString kind;   // "crystalLow", "rateHigh", …
    int sensor = 0; // 1..6 for a crystal's alarm, 0 for none
    QString text;
    QDateTime raised;
    bool active = true; // the condition still holds
    bool acknowledged = false;
    bool escalated = false;
};

// The retained alarm topic: every alarm still listed, oldest first; an empty list when none.
QJsonObject alarmListJson(const QList<AlarmSample>& alarms, const QDateTime& time);
// One raise, clear, acknowledgement or escalation (`event`: "raised", "cleared",
// "acknowledged", "escalated").
QJsonObject alarmEventJson(const QString& event, const AlarmSample& alarm, const QDateTime& time);

} // namespace tamrix
