// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace tamrix {

enum class AlarmKind {
    CrystalLow,
    CrystalFailed,
    RateLow,
    RateHigh,
    FinalThickness,
    LinkLost,
    WriteFailed,
    DiskLow,
};

// The kind's name in messages and the archive ("crystalLow", "rateHigh", …).
QString alarmKindName(AlarmKind kind);

// One alarm in the list: raised, then listed until acknowledged, even after its condition
// cleared. `sensor` is 1..6 for a crystal's alarm, 0 otherwise.
struct Alarm {
    AlarmKind kind = AlarmKind::CrystalLow;
    int sensor = 0;
    QString text; // what was found when it was raised
    QDateTime raised;
    bool active = true;        // the condition still holds
    bool acknowledged = false; // an acknowledged alarm is listed only while it is active
    bool escalated = false;
    QDateTime cleared; // when the condition last cleared; null while active

    bool sameAs(AlarmKind k, int s) const { return kind == k && sensor == s; }
};

// What happened to an alarm, for the archive, the report and the lab's broker.
struct AlarmEvent {
    enum Type { Raised, Cleared, Acknowledged, Escalated };
    Type type = Raised;
    AlarmKind kind = AlarmKind::CrystalLow;
    int sensor = 0;
    QString text;
    QDateTime time;
    Alarm alarm; // as it stands after the event
};

// "raised", "cleared", "acknowledged", "escalated".
QString alarmEventName(AlarmEvent::Type type);

} // namespace tamrix
