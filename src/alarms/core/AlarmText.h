// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// The texts an alarm is raised with. They are kept, published and archived in English, so
// that a lab's consumers and stored runs read the same words whatever a window speaks; the
// windows and the report translate them where they show them.
enum class AlarmTextId {
    CrystalFailedMissing, // sensor
    CrystalFailedOutside, // sensor, Hz, MHz from, MHz to
    CrystalLow,           // sensor, percent
    RateHigh,             // rate, limit, seconds
    RateLow,              // rate, limit, seconds
    FinalThickness,       // thickness, end thickness
    LinkLost,
    WriteFailed, // the failure
    DiskLow,     // MB free, MB limit
};

// The English pattern ("Crystal %1 low: %2 % of its life left").
QString alarmSourcePattern(AlarmTextId id);

// `text`, as the engine makes it from a pattern, in the installed language; a text that no
// pattern made comes back as it is.
QString translatedAlarmText(const QString& text);

// An archived alarm event ("raised: Crystal 2 low: …") in the installed language.
QString translatedAlarmEvent(const QString& text);

} // namespace tamrix
