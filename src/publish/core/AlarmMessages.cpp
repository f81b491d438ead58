// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/AlarmMessages.h"

#include "support/TimeUtil.h"

#include <QJsonArray>

namespace tamrix {

namespace {

// Turns alarm samples into the JSON objects the broker is told. The list and the single event both
// write an alarm through one helper, so its keys are the same in either; the event puts them
// beside its own time and name, at the top level.
void addAlarm(QJsonObject& o, const AlarmSample& a) {
    o.insert(QStringLiteral("kind"), a.kind);
    // The key is written either way: sensor 3 gives 3, sensor 0 gives JSON null.
    o.insert(QStringLiteral("sensor"), a.sensor > 0 ? QJsonValue(a.sensor) : QJsonValue());
    o.insert(QStringLiteral("text"), a.text);
    o.insert(QStringLiteral("raised"), isoTime(a.raised));
    o.insert(QStringLiteral("active"), a.active);
    o.insert(QStringLiteral("acknowledged"), a.acknowledged);
    o.insert(QStringLiteral("escalated"), a.escalated);
}

} // namespace

QJsonObject alarmListJson(const QList<AlarmSample>& alarms, const QDateTime& time) {
    QJsonArray list;
    for (const AlarmSample& a : alarms) {
        QJsonObject o;
        addAlarm(o, a);
        list.append(o);
    }
    return {{QStringLiteral("time"), isoTime(time)}, {QStringLiteral("alarms"), list}};
}

QJsonObject alarmEventJson(const QString& event, const AlarmSample& alarm, const QDateTime& time) {
    QJsonObject o{{QStringLiteral("time"), isoTime(time)}, {QStringLiteral("event"), event}};
    addAlarm(o, alarm);
    return o;
}

} // namespace tamrix
