// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLockFile;
class QSqlQuery;

namespace tamrix {

// The run archive Runs.sqlite: every run from START to its end, each tick's reading and the
// run's events. All SQL of that file is here. WAL journal, so readers (the console, a second
// window) read while the program writes. Writes never throw and never wait on another writer:
// what fails is told by the returned text, once a spell.
// How far one run has gone to one destination.
struct SentCursor {
    qint64 run = 0;
    qint64 lastReading = -1; // n of the last reading sent
    qint64 lastEvent = 0;    // id of the last event sent
    bool runSent = false;    // the ended run's row has gone: nothing of it is left
    bool operator==(const SentCursor&) const = default;
};

class RunStore {
public:
    enum class Access {
        Read,   // the file must be an archive already; nothing is written
        Write,  // created when missing; imports, notes, deletions
        Record, // Write, as the one recorder of runs: closes the runs a dead program left open
        // Write for a sender on a thread of its own: it may wait a moment for the recorder's
        // commit, which the window thread never does.
        Replicate,
    };

    static constexpr int SchemaVersion = 3;
    // "TmRx": tells our file from any other SQLite file, the film database among them.
    static constexpr qint32 ApplicationId = 0x546d5278;
    static constexpr double CommitSeconds = 1.0;

    RunStore();
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    // Empty on success, else why the file cannot be used (it is then left as it was).
    QString open(const QString& path, Access access);
    void close();
    bool isOpen() const;
    const QString& path() const { return m_path; }
    // Runs that Record access found open and closed as interrupted.
    int interruptedAtOpen() const { return m_interruptedAtOpen; }

    // Recording. beginRun fills in the id and the uuid and commits the run at once.
    QString beginRun(RunInfo& run);
    qint64 currentRun() const { return m_run; }
    // Buffered; on the disk at the next commit.
    void appendReading(const ReadingRow& row);
    void addEvent(const RunEvent& e);
    // Commits what is buffered when a second (by `monotonicSeconds`) has passed since the
    // last commit. Returns what must be told: the first failure of a spell, else empty.
    QString flushIfDue(double monotonicSeconds);
    QString flush();
    // While writes fail (a failure was told and no commit succeeded since): what was told;
    // else empty. The alarms watch it.
    QString failing() const { return m_failing ? m_failure : QString(); }
    // Commits the rest and closes the run; its duration is `duration` when given (START to
    // STOP as the window timed it), else the last reading's elapsed time.
    QString endRun(RunEndReason reason, const QDateTime& endedUtc,
                   std::optional<double> duration = std::nullopt);
    // Readings waiting for a commit (kept across failures, up to a limit).
    qsizetype pending() const { return qsizetype(m_readings.size() + m_events.size()); }
    static constexpr qsizetype MaxPending = 4 * 3600; // an hour of ticks; older ones are lost

    // Import: a whole run in one transaction, so a cut-off import leaves nothing behind.
    bool hasRun(const QDateTime& startedUtc, const QString& filmName) const;
    QString importBegin(RunInfo& run);
    void importReading(const ReadingRow& row);
    void importEvent(const RunEvent& e);
    QString importEnd(const QDateTime& endedUtc, double duration,
                      std::optional<double> finalAvgThick, int sensorCount);
    void importAbort();

    // Reading.
    static const QStringList& sortColumns();
    std::vector<RunInfo> runs(const RunFilter& filter, QString* error = nullptr) const;
    std::optional<RunInfo> run(qint64 id) const;
    std::vector<ReadingRow> readings(qint64 id) const;
    std::vector<RunEvent> events(qint64 id) const;

    // Editing.
    QString setOperatorAndNotes(qint64 id, const QString& operatorName, const QString& notes);
    QString deleteRuns(const std::vector<qint64>& ids);

    // Sending runs elsewhere (the lab's database, the broker): each destination has a cursor per
    // run. A run goes oldest first: its readings and events in batches, then, once it has
    // ended and all of them went, the run row itself.
    struct Unsent {
        RunInfo run;
        SentCursor cursor; // what the destination had before this batch
        std::vector<std::pair<qint64, ReadingRow>> readings; // by n, oldest first
        std::vector<std::pair<qint64, RunEvent>> events;     // by id, oldest first
        bool runRow = false; // the run has ended and this batch completes it
        SentCursor next;     // the cursor once this batch is in
    };
    // The oldest unsent part of any run, at most `maxRows` readings and as many events; none
    // when everything committed so far has gone. `error` is set when the file cannot be read.
    std::optional<Unsent> nextUnsent(const QString& destination, int maxRows,
                                     QString* error = nullptr) const;
    // Records that `to` has reached the destination; a cursor only moves forward.
    QString advanceCursor(const QString& destination, const SentCursor& to);
    // Readings committed but not yet sent to `destination`.
    qint64 unsentReadings(const QString& destination) const;

    // n of the reading the next appendReading() gets; committed are those below
    // committedReadings(). Both of the run being recorded.
    qint64 nextReadingNumber() const { return m_nextReading + qint64(m_readings.size()); }
    qint64 committedReadings() const { return m_nextReading; }
    // The cursor of one run; none when the destination has not begun it.
    std::optional<SentCursor> cursor(const QString& destination, qint64 run) const;
    // Runs the destination has begun and not completed, oldest first.
    std::vector<qint64> openCursors(const QString& destination) const;
    // Committed readings of a run after n `after`, by n, at most `maxRows`.
    std::vector<std::pair<qint64, ReadingRow>> readingsAfter(qint64 run, qint64 after,
                                                             int maxRows) const;
    // How many readings of a run after n `after` are from before `elapsed`, and the last n
    // of them (`after` when none).
    std::pair<qint64, qint64> readingsBefore(qint64 run, qint64 after, double elapsed) const;

    // The outbox: messages kept for a destination, oldest first.
    struct OutboxRow {
        qint64 id = 0;
        QDateTime time; // when it was made (UTC)
        QByteArray topic, payload;
        bool retained = false;
        qint64 run = 0, n = -1; // made during that run, before its reading n
    };
    QString keepOutgoing(const QString& destination, const OutboxRow& row);
    std::vector<OutboxRow> outbox(const QString& destination, qint64 afterId, int maxRows) const;
    QString removeOutgoing(const std::vector<qint64>& ids);
    // Removes what was made before `time`; returns how many, -1 when it failed.
    qint64 dropOutgoingBefore(const QString& destination, const QDateTime& time);
    qint64 outboxCount(const QString& destination) const;

    // Figures.
    qint64 runCount() const;
    qint64 readingCount() const;
    qint64 fileBytes() const; // the database's pages, the WAL not counted

private:
    QString createOrMigrate();
    QString checkIsArchive();
    int closeInterruptedRuns();
    QString insertRun(RunInfo& run);
    bool insertReading(QSqlQuery& q, qint64 run, qint64 n, const ReadingRow& row);
    bool insertEvent(QSqlQuery& q, qint64 run, const RunEvent& e);
    QString finishRun(qint64 id, const QString& reason, const QDateTime& ended, double duration,
                      std::optional<double> finalAvgThick, int sensorCount = -1);
    QString failure(const QString& what, const QString& why);
    QSqlDatabase db() const;

    QString m_connection;
    QString m_path;
    Access m_access = Access::Read;
    std::unique_ptr<QLockFile> m_lock;
    int m_interruptedAtOpen = 0;

    qint64 m_run = 0;
    qint64 m_nextReading = 0; // number of the run's next reading
    std::vector<ReadingRow> m_readings;
    std::vector<RunEvent> m_events;
    double m_lastCommit = -1e300;
    double m_lastElapsed = 0;
    std::optional<double> m_lastAvgThick;
    bool m_failing = false; // a failure was told and no commit succeeded since
    QString m_failure;      // what was told, while failing

    qint64 m_importRun = 0;
    qint64 m_importNext = 0;
    std::unique_ptr<QSqlQuery> m_importReadings, m_importEvents;
    QString m_importError;
};

} // namespace tamrix
