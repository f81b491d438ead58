// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/DataLogRecorder.h"

#include <QDateTime>
#include <QString>
#include <span>

namespace tamrix {

class Clock;
class Dialogs;
class EventPump;
class FilmTable;
class Instrument;
class Link;
struct DataLogSettings;
struct History;

// What the data log reads and reports through; all of it belongs to the program.
struct DataLogParts {
    DataLogSettings& settings;
    const History& history;
    const Instrument& cmds; // readings and the active film
    const FilmTable& films;
    const Link& link; // sensor count
    Dialogs& dialogs;
    const Clock& clock;
    EventPump& pump;
};

// The record of each run in the tab-separated log file: a start line and column header, a data
// line per log interval while the run's elapsed time lies in the log window, and an end block.
// Every block is one append that is on the disk when the call returns. When the file cannot be
// written the operator is told once, and the run goes on; a new run, or a block that is written
// again, ends that spell, so a later failure is told again.
class DataLog : public DataLogRecorder {
public:
    explicit DataLog(const DataLogParts& parts) : m_p(parts) {}

    void InitDataLog() override;
    void writeRunStart() override;
    void UpdateDataLog() override;
    void writeRunEnd() override;

    // The blocks as written, without the line end each append adds.
    QString startLine() const;
    static QString headerLine();
    QString dataLine() const;
    QString endBlock() const;

    // The same blocks of any values, for those who write a run in this format from elsewhere
    // (the run archive's export). `when` is local time.
    struct SensorValues {
        double thick = 0, rate = 0, freq = 0;
    };
    static QString startLineOf(const QDateTime& when, const QString& filmName);
    static QString endBlockOf(const QDateTime& when, const QString& filmName);
    static QString dataLineOf(double elapsed, double avgThick, double avgRate,
                              std::span<const SensorValues> sensors);

    // "Log file size is " + size + ". Delete?" is asked above this size.
    static constexpr qint64 SizeLimit = 1000000;

    // The last write's failure as it was told; empty once a write succeeds.
    const QString& lastFailure() const { return m_lastFailure; }

private:
    // "Date: ... Time: ... Film: ..." of the start and end lines.
    QString whenAndWhat() const;
    static QString whenAndWhatOf(const QDateTime& when, const QString& filmName);
    void append(const QString& text);
    // Deletes the log; a failure is a notice naming it.
    void removeLog();

    DataLogParts m_p;
    bool m_failing = false;
    QString m_lastFailure;
};

} // namespace tamrix
