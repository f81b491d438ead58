// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/AlarmText.h"

#include "support/PatternText.h"

#include <QCoreApplication>
#include <iterator>

namespace tamrix {

namespace {

// Keeps the English alarm patterns and translates the texts made from them when they are shown.
// The order here must follow AlarmTextId, because the id is used directly as the index. Archived
// events carry an event name before the text, and the two parts are translated separately.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("Alarm", "Crystal %1 failed: no frequency while the other sensors read"),
    QT_TRANSLATE_NOOP("Alarm", "Crystal %1 failed: %2 Hz, outside %3 to %4 MHz"),
    QT_TRANSLATE_NOOP("Alarm", "Crystal %1 low: %2 % of its life left"),
    QT_TRANSLATE_NOOP("Alarm", "Rate high: %1 A/s, above %2 A/s for %3 s"),
    QT_TRANSLATE_NOOP("Alarm", "Rate low: %1 A/s, below %2 A/s for %3 s"),
    QT_TRANSLATE_NOOP("Alarm", "Final thickness reached: %1 kA of %2 kA"),
    QT_TRANSLATE_NOOP("Alarm", "Link lost during the run"),
    QT_TRANSLATE_NOOP("Alarm", "Writing failed: %1"),
    QT_TRANSLATE_NOOP("Alarm", "Disk low: %1 MB free, less than %2 MB"),
};

const char* const EventNames[] = {
    QT_TRANSLATE_NOOP("Alarm", "raised"),
    QT_TRANSLATE_NOOP("Alarm", "cleared"),
    QT_TRANSLATE_NOOP("Alarm", "acknowledged"),
    QT_TRANSLATE_NOOP("Alarm", "escalated"),
};

const PatternTexts& patternTexts() {
    // Built on the first call and shared by later ones.
    static const PatternTexts texts("Alarm", {std::begin(Patterns), std::end(Patterns)});
    return texts;
}

} // namespace

QString alarmSourcePattern(AlarmTextId id) {
    return QString::fromUtf8(Patterns[int(id)]);
}

QString translatedAlarmText(const QString& text) {
    return patternTexts().translated(text).value_or(text);
}

QString translatedAlarmEvent(const QString& text) {
    const QString separator = QStringLiteral(": ");
    const qsizetype at = text.indexOf(separator);
    // The part before the first separator counts only if it is a known event name. "raised: Link
    // lost during the run" splits at 6; "Writing failed: ..." also holds a separator, but matches
    // no name and is translated whole.
    if (at > 0)
        for (const char* name : EventNames)
            if (text.left(at) == QLatin1String(name))
                return QCoreApplication::translate("Alarm", name) + separator +
                       translatedAlarmText(text.mid(at + separator.size()));
    return translatedAlarmText(text);
}

} // namespace tamrix
