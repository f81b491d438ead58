// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunRecord.h"

#include "commands/Instrument.h"

#include <QCoreApplication>

namespace tamrix {

// Maps run endings and event kinds to the fixed texts the archive stores, compares two runs, and
// builds a reading row from the instrument's readings. The texts are stored data: changing one
// would stop it from matching rows already written. eventKindLabel() finds a label by comparing
// the stored text with eventKindText(), so each spelling is kept in one place.
QString endReasonText(RunEndReason r) {
    switch (r) {
    case RunEndReason::Stop: return QStringLiteral("stop");
    case RunEndReason::Close: return QStringLiteral("close");
    case RunEndReason::Signal: return QStringLiteral("signal");
    case RunEndReason::Interrupted: return QStringLiteral("interrupted");
    case RunEndReason::Imported: return QStringLiteral("imported");
    }
    return {};
}

// A value outside the enumerators falls through to a null string. A new kind needs a case here
// and, to be shown under a readable name, an entry in eventKindLabel().
QString eventKindText(EventKind k) {
    switch (k) {
    case EventKind::ShutterOpen: return QStringLiteral("shutter-open");
    case EventKind::ShutterClose: return QStringLiteral("shutter-close");
    case EventKind::Zero: return QStringLiteral("zero");
    case EventKind::FilmChange: return QStringLiteral("film-change");
    case EventKind::LinkLost: return QStringLiteral("link-lost");
    case EventKind::LinkBack: return QStringLiteral("link-back");
    case EventKind::LogError: return QStringLiteral("log-error");
    case EventKind::Note: return QStringLiteral("note");
    case EventKind::Alarm: return QStringLiteral("alarm");
    }
    return {};
}

QString eventKindLabel(const QString& kind) {
    // QT_TRANSLATE_NOOP only marks the labels for translation. The lookup happens on return, so a
    // language installed after this static table was built still takes effect.
    static const std::pair<EventKind, const char*> labels[] = {
        {EventKind::ShutterOpen, QT_TRANSLATE_NOOP("RunEvent", "Shutter opened")},
        {EventKind::ShutterClose, QT_TRANSLATE_NOOP("RunEvent", "Shutter closed")},
        {EventKind::Zero, QT_TRANSLATE_NOOP("RunEvent", "Zeroed")},
        {EventKind::FilmChange, QT_TRANSLATE_NOOP("RunEvent", "Film changed")},
        {EventKind::LinkLost, QT_TRANSLATE_NOOP("RunEvent", "Link lost")},
        {EventKind::LinkBack, QT_TRANSLATE_NOOP("RunEvent", "Link back")},
        {EventKind::LogError, QT_TRANSLATE_NOOP("RunEvent", "Log error")},
        {EventKind::Note, QT_TRANSLATE_NOOP("RunEvent", "Note")},
        {EventKind::Alarm, QT_TRANSLATE_NOOP("RunEvent", "Alarm")},
    };
    for (const auto& [k, label] : labels)
        if (eventKindText(k) == kind) return QCoreApplication::translate("RunEvent", label);
    return kind;
}

namespace {

// Compares the film's fields exactly, with no tolerance: a setting that differs only in its last
// digit makes the films differ.
bool sameFilm(const FilmRecord& a, const FilmRecord& b) {
    return a.FilmNum == b.FilmNum && a.FilmName == b.FilmName && a.Material == b.Material &&
           a.Density == b.Density && a.Tooling == b.Tooling && a.ZFactor == b.ZFactor &&
           a.EndThick == b.EndThick && a.ThickSet == b.ThickSet && a.TimeSet == b.TimeSet &&
           a.SensorAvg == b.SensorAvg;
}

} // namespace

bool RunInfo::operator==(const RunInfo& o) const {
    // The parameters are dereferenced only when both sides have them. Two runs without any agree;
    // one with and one without differ.
    const bool sameSys =
        sys.has_value() == o.sys.has_value() && (!sys || sys->values == o.sys->values);
    return id == o.id && uuid == o.uuid && started == o.started && ended == o.ended &&
           endReason == o.endReason && instrumentVersion == o.instrumentVersion &&
           linkText == o.linkText && sensorCount == o.sensorCount && sameFilm(film, o.film) &&
           sameSys && programVersion == o.programVersion && host == o.host &&
           operatorName == o.operatorName && notes == o.notes && finalAvgThick == o.finalAvgThick &&
           duration == o.duration && source == o.source;
}

// The instrument's arrays count sensors from 1 and the row's from 0, so Rate[1] goes to rate[0].
// The bound keeps a larger count inside the row: 8 sensors fill 6 places, and 0 leaves every
// sensor empty.
ReadingRow ReadingRow::of(const Readings& r, int sensors, int current) {
    ReadingRow row;
    row.elapsed = r.Elapsed;
    row.avgRate = r.AvgRate;
    row.avgThick = r.AvgThick;
    for (int j = 1; j <= std::min(sensors, Sensors); ++j) {
        row.rate[size_t(j - 1)] = r.Rate[j];
        row.thick[size_t(j - 1)] = r.Thick[j];
        row.freq[size_t(j - 1)] = r.Freq[j];
    }
    row.current = current;
    return row;
}

// Gives the highest sensor that has a value, not how many have one: values for sensors 1 and 4
// give 4. A reading of 0.0 counts, as the test is for presence.
int ReadingRow::sensorCount() const {
    int n = 0;
    for (int j = 0; j < Sensors; ++j)
        if (rate[size_t(j)] || thick[size_t(j)] || freq[size_t(j)]) n = j + 1;
    return n;
}

} // namespace tamrix
