// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/AlarmText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace tamrix {

namespace {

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

struct Matcher {
    const char* pattern;
    QRegularExpression re;
};

// Each pattern as an expression that gives its arguments back, in the order of %1, %2, ….
const std::vector<Matcher>& matchers() {
    static const std::vector<Matcher> all = [] {
        std::vector<Matcher> out;
        static const QRegularExpression marker(QStringLiteral("%\\d"));
        for (const char* p : Patterns) {
            const QString source = QString::fromUtf8(p);
            QString re = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = marker.globalMatch(source); it.hasNext();) {
                const auto m = it.next();
                re += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
                re += QStringLiteral("(.*?)");
                at = m.capturedEnd();
            }
            re += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
            out.push_back(
                {p, QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption)});
        }
        return out;
    }();
    return all;
}

} // namespace

QString alarmSourcePattern(AlarmTextId id) {
    return QString::fromUtf8(Patterns[int(id)]);
}

QString translatedAlarmText(const QString& text) {
    for (const Matcher& m : matchers()) {
        const QRegularExpressionMatch found = m.re.match(text);
        if (!found.hasMatch()) continue;
        QString out = QCoreApplication::translate("Alarm", m.pattern);
        // All arguments at once, so that one holding "%1" is not taken for a marker.
        QStringList args;
        for (int i = 1; i <= found.lastCapturedIndex(); ++i) args << found.captured(i);
        switch (args.size()) {
        case 0: return out;
        case 1: return out.arg(args[0]);
        case 2: return out.arg(args[0], args[1]);
        case 3: return out.arg(args[0], args[1], args[2]);
        default: return out.arg(args[0], args[1], args[2], args[3]);
        }
    }
    return text;
}

QString translatedAlarmEvent(const QString& text) {
    const QString separator = QStringLiteral(": ");
    const qsizetype at = text.indexOf(separator);
    if (at > 0)
        for (const char* name : EventNames)
            if (text.left(at) == QLatin1String(name))
                return QCoreApplication::translate("Alarm", name) + separator +
                       translatedAlarmText(text.mid(at + separator.size()));
    return translatedAlarmText(text);
}

} // namespace tamrix
