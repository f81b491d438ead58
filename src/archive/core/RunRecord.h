// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/SysParams.h"
#include "films/core/FilmRecord.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace tamrix {

struct Readings;

// How a run ended; kept in the archive as its text.
enum class RunEndReason { Stop, Close, Signal, Interrupted, Imported };
QString endReasonText(RunEndReason r);

// What happened during a run, beside its readings. Kept as text, so that kinds can be added
// without changing the archive's schema.
enum class EventKind {
    ShutterOpen,
    ShutterClose,
    Zero,
    FilmChange,
    LinkLost,
    LinkBack,
    LogError,
    Note,
    Alarm
};
QString eventKindText(EventKind k);
// A stored kind ("shutter-open") as a window or report names it ("Shutter opened"), in the
// installed language; an unknown kind comes back as it is.
QString eventKindLabel(const QString& kind);

// One run as the archive's runs table holds it.
struct RunInfo {
    qint64 id = 0;
    QString uuid;
    QDateTime started; // UTC
    QDateTime ended;   // UTC; not valid while the run is open
    QString endReason; // endReasonText(); empty while open
    QString instrumentVersion;
    QString linkText; // as the status bar said it at START
    int sensorCount = 0;
    FilmRecord film;              // the run's film as it was at START
    std::optional<SysParams> sys; // as read at START; none for an imported log
    QString programVersion;
    QString host;
    QString operatorName;
    QString notes;
    std::optional<double> finalAvgThick; // kA
    double duration = 0;                 // s
    QString source;                      // the data log an imported run came from

    bool operator==(const RunInfo&) const;
};

// One tick's reading. Sensors above the count the instrument reported have no values.
struct ReadingRow {
    static constexpr int Sensors = 6;
    double elapsed = 0; // s since START
    double avgRate = 0;
    std::optional<double> avgThick; // a data log leaves it empty from 1000 kA on
    std::array<std::optional<double>, Sensors> rate{}, thick{}, freq{};
    // Bit j - 1: sensor j's rate and thickness were read on this tick (its frequency had
    // changed); unknown for an imported log.
    std::optional<int> current;

    // The first `sensors` sensors of `r`; `current` as above.
    static ReadingRow of(const Readings& r, int sensors, int current);
    int sensorCount() const;
    bool operator==(const ReadingRow&) const = default;
};

struct RunEvent {
    double elapsed = 0;
    QString kind; // eventKindText()
    QString text;
    bool operator==(const RunEvent&) const = default;
};

// Which runs a list shows and in which order.
struct RunFilter {
    QString text;           // every word in the film name, material, operator or notes
    QString film;           // film name, without regard to case or the blanks that pad it
    QString material;       // without regard to case
    QDateTime since, until; // started in [since, until]; either may be invalid (open)
    QString sortColumn = QStringLiteral("started"); // one of RunStore::sortColumns()
    bool descending = true;
};

} // namespace tamrix
