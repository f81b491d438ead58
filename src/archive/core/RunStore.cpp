// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunStore.h"

#include "archive/core/ArchiveValues.h"
#include "archive/core/RunColumns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tamrix {

using archive::isoText;
using archive::stored;
using archive::textValue;

namespace {

// The schema of each version, applied in order to bring a file forward.
const char* const Migrations[] = {
    // 0 -> 1
    "CREATE TABLE runs ("
    " id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,"
    " started TEXT NOT NULL, ended TEXT, end_reason TEXT,"
    " instrument_version TEXT NOT NULL DEFAULT '', link_text TEXT NOT NULL DEFAULT '',"
    " sensor_count INTEGER NOT NULL DEFAULT 0,"
    " film_number INTEGER, film_name TEXT NOT NULL DEFAULT '', material TEXT NOT NULL DEFAULT '',"
    " density REAL, tooling REAL, z_factor REAL, final_thickness REAL,"
    " thickness_setpoint REAL, time_setpoint REAL, sensor_set INTEGER,"
    " system_params TEXT,"
    " program_version TEXT NOT NULL DEFAULT '', host TEXT NOT NULL DEFAULT '',"
    " operator TEXT NOT NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '',"
    " final_avg_thickness REAL, duration REAL NOT NULL DEFAULT 0, source TEXT);"
    "CREATE INDEX runs_started ON runs(started, film_name);"
    // Values without a declared type keep the integer or double they were given.
    "CREATE TABLE readings ("
    " run INTEGER NOT NULL, n INTEGER NOT NULL, t, avg_rate, avg_thick,"
    " r1, h1, f1, r2, h2, f2, r3, h3, f3, r4, h4, f4, r5, h5, f5, r6, h6, f6,"
    " current INTEGER, PRIMARY KEY (run, n)) WITHOUT ROWID;"
    "CREATE TABLE events ("
    " id INTEGER PRIMARY KEY, run INTEGER NOT NULL, t REAL NOT NULL, kind TEXT NOT NULL,"
    " text TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX events_run ON events(run, t);",
    // 1 -> 2: what each destination (the lab's database, the broker) has been sent of each run.
    "CREATE TABLE sent ("
    " destination TEXT NOT NULL, run INTEGER NOT NULL,"
    " reading_n INTEGER NOT NULL DEFAULT -1, event_id INTEGER NOT NULL DEFAULT 0,"
    " run_sent INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (destination, run)) WITHOUT ROWID;",
    // 2 -> 3: messages for a destination that are not in the runs (readings outside a run,
    // films, alarms), kept while it is away.
    "CREATE TABLE outbox ("
    " id INTEGER PRIMARY KEY, destination TEXT NOT NULL, t TEXT NOT NULL,"
    " topic TEXT NOT NULL, payload BLOB NOT NULL, retained INTEGER NOT NULL DEFAULT 0,"
    // Made during a run, before its reading n: its place among the run's readings.
    " run INTEGER, n INTEGER);"
    "CREATE INDEX outbox_destination ON outbox(destination, id);",
};

// Runs one statement. The error text is written only on failure, so a caller can pass the same
// string through several calls and keep the first failure's text.
bool exec(QSqlDatabase db, const QString& sql, QString* error = nullptr) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError().text();
    return false;
}

// First column of the first row. A failed query and an empty result both give an invalid value,
// which toInt() turns into 0, so a caller that must tell them apart has to check isValid().
QVariant scalar(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql) && q.next()) return q.value(0);
    return {};
}

} // namespace

// Qt keeps connections by name for the whole process. A random name lets several stores exist side
// by side without replacing each other's connection.
RunStore::RunStore()
    : m_connection(QStringLiteral("runs-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RunStore::~RunStore() {
    close();
}

QSqlDatabase RunStore::db() const {
    // The false keeps Qt from opening the connection as a side effect of looking it up, so
    // isOpen() reports the real state.
    return QSqlDatabase::database(m_connection, false);
}

bool RunStore::isOpen() const {
    return QSqlDatabase::contains(m_connection) && db().isOpen();
}

void RunStore::close() {
    // The run must end while the connection is still there, as endRun() writes the waiting
    // readings and the run's end.
    if (m_run) endRun(RunEndReason::Close, QDateTime::currentDateTimeUtc());
    importAbort();
    if (QSqlDatabase::contains(m_connection)) {
        {
            // This handle has to be gone before removeDatabase(), which warns about a connection
            // still in use, hence the inner block.
            QSqlDatabase d = db();
            d.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    // The lock is released only after the file is closed, so another recorder cannot take over
    // while this one still has it open.
    m_lock.reset();
    m_path.clear();
}

QString RunStore::open(const QString& path, Access access) {
    // Whatever was open is closed first, so a refusal below leaves the store closed, not on its
    // earlier file. These checks also precede the lock, so a file refused by them gets no lock
    // file beside it.
    close();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // SQLite would wait for ever reading a FIFO, and a device is no archive.
    if (info.exists() && !info.isFile())
        return QCoreApplication::translate("RunStore",
                                           "\"%1\" is not a run archive: it is no regular file.")
            .arg(shown);
    if (!info.exists() && access == Access::Read)
        return QCoreApplication::translate("RunStore", "There is no run archive \"%1\".")
            .arg(shown);
    // An empty file passes, as does a missing one for the writing modes; checkIsArchive() later
    // treats either as new.
    if (info.exists() && info.size() > 0) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("RunStore",
                                               "The run archive \"%1\" cannot be read: %2.")
                .arg(shown, f.errorString());
        // The length of 16 is given because the header ends in a NUL: 15 characters and the zero
        // byte.
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return QCoreApplication::translate("RunStore", "\"%1\" is not a run archive.")
                .arg(shown);
    }
    if (access == Access::Record) {
        m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // 0 turns off expiry by age, as a recording may hold the lock for days. QLockFile can
        // still take over a lock whose process on this host is gone.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            qint64 pid = 0;
            QString host, app;
            m_lock->getLockInfo(&pid, &host, &app);
            m_lock.reset();
            return QCoreApplication::translate(
                       "RunStore", "The run archive \"%1\" is being recorded by another program "
                                   "(process %2 on %3).")
                .arg(shown)
                .arg(pid)
                .arg(host);
        }
    }
    // Readers open the file read-only and, like replicators, wait up to 2 seconds for a busy file;
    // a recorder does not wait.
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    d.setDatabaseName(path);
    // A writer never waits on another: a busy file is tried again at the next commit.
    d.setConnectOptions(access == Access::Read
                            ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                        : access == Access::Replicate ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000")
                                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    // Set before the checks, because checkIsArchive(), createOrMigrate() and failure() read the
    // path and the access from these members.
    m_path = path;
    m_access = access;
    QString error;
    if (!d.open())
        error =
            QCoreApplication::translate("RunStore", "The run archive \"%1\" cannot be opened: %2.")
                .arg(shown, d.lastError().text());
    // Keeps views and triggers stored in the file from calling SQL functions that are not marked
    // as innocuous.
    if (error.isEmpty()) exec(d, QStringLiteral("PRAGMA trusted_schema=OFF"));
    // Must come before createOrMigrate(), which changes the file: another program's database has
    // to be refused before it is switched to WAL or given tables.
    if (error.isEmpty()) error = checkIsArchive();
    // A reader that looks into a new file before it is a WAL archive holds it for a moment:
    // the set-up waits for it as readers do; recording itself never waits.
    if (error.isEmpty() && access == Access::Record)
        exec(d, QStringLiteral("PRAGMA busy_timeout=2000"));
    if (error.isEmpty() && access != Access::Read) error = createOrMigrate();
    if (error.isEmpty() && access == Access::Record)
        exec(d, QStringLiteral("PRAGMA busy_timeout=0"));
    // Done only with the lock held. A run without an end then belongs to a recorder that is gone,
    // not to one still writing.
    if (error.isEmpty() && access == Access::Record) m_interruptedAtOpen = closeInterruptedRuns();
    if (!error.isEmpty()) {
        // Drops this function's own handle, so that close() can remove the connection. m_run is
        // set to 0 so that close() has no run to end.
        d = QSqlDatabase();
        m_run = 0;
        close();
    }
    return error;
}

QString RunStore::checkIsArchive() {
    QSqlDatabase d = db();
    const QString shown = QDir::toNativeSeparators(m_path);
    const QVariant tables = scalar(d, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    if (!tables.isValid())
        return QCoreApplication::translate("RunStore", "\"%1\" is not a run archive: %2.")
            .arg(shown, d.lastError().text());
    const int version = scalar(d, QStringLiteral("PRAGMA user_version")).toInt();
    const qint32 app = scalar(d, QStringLiteral("PRAGMA application_id")).toInt();
    // All three must be 0 for a file to count as new. Tables without the application id mean a
    // database of another program, which is refused below.
    if (tables.toInt() == 0 && version == 0 && app == 0) {
        if (m_access == Access::Read)
            return QStringLiteral("\"%1\" is an empty file, not a run archive.").arg(shown);
        return {}; // a new file
    }
    if (app != ApplicationId)
        return QCoreApplication::translate("RunStore", "\"%1\" is not a run archive.").arg(shown);
    // A newer schema is refused in every mode. An older one is refused only for reading, as a
    // read-only connection cannot migrate it.
    if (version > SchemaVersion)
        return QCoreApplication::translate(
                   "RunStore", "The run archive \"%1\" was made by a newer program (schema %2; "
                               "this one reads up to %3).")
            .arg(shown)
            .arg(version)
            .arg(SchemaVersion);
    if (version < SchemaVersion && m_access == Access::Read)
        return QCoreApplication::translate(
                   "RunStore", "The run archive \"%1\" has the old schema %2; open it once in "
                               "Tamrix Comm to bring it up to date.")
            .arg(shown)
            .arg(version);
    return {};
}

// Brings a new or older file up to SchemaVersion. The stored version is also the index of the next
// migration: a file at 1 runs Migrations[1] and becomes 2.
QString RunStore::createOrMigrate() {
    QSqlDatabase d = db();
    QString error;
    // The journal mode cannot change inside a transaction, so it is set before the steps. WAL lets
    // readers go on while the recorder commits. With NORMAL, a power cut can lose the latest
    // commits but does not corrupt the file. The synchronous setting belongs to the connection, so
    // it is set on each writing open.
    if (!exec(d, QStringLiteral("PRAGMA journal_mode=WAL"), &error) ||
        !exec(d, QStringLiteral("PRAGMA synchronous=NORMAL"), &error))
        return failure(QCoreApplication::translate("RunStore", "set up"), error);
    int version = scalar(d, QStringLiteral("PRAGMA user_version")).toInt();
    while (version < SchemaVersion) {
        // One transaction per step: a file is at one version or the next, never between.
        bool ok = d.transaction();
        // The driver runs one statement per call, so each migration is split at its semicolons. No
        // statement may therefore contain one inside a text or a trigger body.
        for (const QString& sql :
             QString::fromLatin1(Migrations[version]).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ok = ok && exec(d, sql, &error);
        // The version and the application id are part of the same transaction as the tables, so a
        // rollback takes them back too and the step runs again at the next open.
        ok = ok && exec(d, QStringLiteral("PRAGMA user_version=%1").arg(version + 1), &error) &&
             exec(d, QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId), &error);
        if (!ok || !d.commit()) {
            // When the commit itself fails, no statement has left a text, so the connection's
            // error is used.
            if (error.isEmpty()) error = d.lastError().text();
            d.rollback();
            return failure(QCoreApplication::translate("RunStore", "set up"), error);
        }
        ++version;
    }
    return {};
}

// Gives each run without an end reason an end worked out from its last stored reading, and returns
// how many were closed.
int RunStore::closeInterruptedRuns() {
    QSqlDatabase d = db();
    QSqlQuery open(d);
    open.exec(QStringLiteral("SELECT id, started FROM runs WHERE end_reason IS NULL"));
    // The ids are collected first, so the query is read to its end before the updates change the
    // rows it selects.
    std::vector<std::pair<qint64, QString>> runs;
    while (open.next()) runs.emplace_back(open.value(0).toLongLong(), open.value(1).toString());
    int closed = 0;
    for (const auto& [id, started] : runs) {
        QSqlQuery last(d);
        last.prepare(QStringLiteral(
            "SELECT t, avg_thick FROM readings WHERE run = ? ORDER BY n DESC LIMIT 1"));
        last.addBindValue(id);
        // A run that never stored a reading keeps these defaults: it ends at its start, with
        // duration 0 and no thickness.
        double t = 0;
        std::optional<double> thick;
        if (last.exec() && last.next()) {
            t = archive::loaded(last.value(0)).value_or(0);
            thick = archive::loaded(last.value(1));
        }
        // The end is the start plus the last reading's elapsed time: a start at 10:00:00 and t =
        // 90.5 give 10:01:30.5.
        const QDateTime ended = archive::fromIso(started).addMSecs(qint64(t * 1000.0));
        if (finishRun(id, endReasonText(RunEndReason::Interrupted), ended, t, thick).isEmpty())
            ++closed;
    }
    return closed;
}

QString RunStore::failure(const QString& what, const QString& why) {
    return QCoreApplication::translate("RunStore", "The run archive \"%1\" could not %2: %3.")
        .arg(QDir::toNativeSeparators(m_path), what, why);
}

// Adds the row and fills in the run's uuid and id. Any uuid the caller set is replaced, so every
// insert gets one of its own.
QString RunStore::insertRun(RunInfo& run) {
    run.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "INSERT INTO runs (uuid, started, ended, end_reason, instrument_version, link_text,"
        " sensor_count, film_number, film_name, material, density, tooling, z_factor,"
        " final_thickness, thickness_setpoint, time_setpoint, sensor_set, system_params,"
        " program_version, host, operator, notes, final_avg_thickness, duration, source)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    q.addBindValue(run.uuid);
    // The uuid takes the first placeholder, so runValues() has to give the other 24 in the column
    // order of the statement.
    for (const QVariant& v : archive::runValues(run)) q.addBindValue(v);
    if (!q.exec()) return q.lastError().text();
    run.id = q.lastInsertId().toLongLong();
    return {};
}

// Starts a run and makes it the current one. If the insert fails, no run is current, and the
// readings and events that follow are dropped until another run begins.
QString RunStore::beginRun(RunInfo& run) {
    // Only one run is recorded at a time; one still open is ended as stopped before the queues are
    // reset for the new one.
    if (m_run) endRun(RunEndReason::Stop, QDateTime::currentDateTimeUtc());
    if (!isOpen() || m_access == Access::Read)
        return failure(QCoreApplication::translate("RunStore", "record the run"),
                       QCoreApplication::translate("RunStore", "it is not open for writing"));
    // A run is open as long as its end reason is NULL, so an end left in the caller's record must
    // not reach the insert.
    run.ended = QDateTime();
    run.endReason.clear();
    const QString error = insertRun(run);
    if (!error.isEmpty()) {
        m_failing = true;
        m_failure = failure(QCoreApplication::translate("RunStore", "record the run"), error);
        return m_failure;
    }
    m_run = run.id;
    // Readings are numbered from 0 within each run, and the run and number together are the
    // primary key.
    m_nextReading = 0;
    m_readings.clear();
    m_events.clear();
    m_lastElapsed = 0;
    m_lastAvgThick.reset();
    m_failing = false;
    return {};
}

void RunStore::appendReading(const ReadingRow& row) {
    if (!m_run) return;
    // While writes fail, the queue stays bounded by giving up its oldest reading. Numbers are
    // assigned only in flush(), so the lost readings leave a gap in time but none in the
    // numbering.
    if (qsizetype(m_readings.size()) >= MaxPending) m_readings.erase(m_readings.begin());
    m_readings.push_back(row);
}

void RunStore::addEvent(const RunEvent& e) {
    // A full event queue drops the new event instead, so the earliest events of a long failure are
    // the ones kept.
    if (m_run && qsizetype(m_events.size()) < MaxPending) m_events.push_back(e);
}

// The caller's clock must be monotonic: a clock set back would hold up commits until it caught up
// again.
QString RunStore::flushIfDue(double monotonicSeconds) {
    if (!m_run || monotonicSeconds - m_lastCommit < CommitSeconds) return {};
    // Noted before the attempt, so a failing write is also tried only once per interval and not on
    // every tick.
    m_lastCommit = monotonicSeconds;
    return flush();
}

// Binds by position into a statement prepared once per flush: 0 to 4 are the run, number, time and
// averages, 5 to 22 the sensors, and 23 the current bits.
bool RunStore::insertReading(QSqlQuery& q, qint64 run, qint64 n, const ReadingRow& r) {
    q.bindValue(0, run);
    q.bindValue(1, n);
    q.bindValue(2, stored(r.elapsed));
    q.bindValue(3, stored(r.avgRate));
    q.bindValue(4, stored(r.avgThick));
    // Each sensor takes three places in a row: sensor 3 (j = 2) fills 11, 12 and 13, and sensor 6
    // ends at 22.
    for (int j = 0; j < ReadingRow::Sensors; ++j) {
        q.bindValue(5 + 3 * j, stored(r.rate[size_t(j)]));
        q.bindValue(6 + 3 * j, stored(r.thick[size_t(j)]));
        q.bindValue(7 + 3 * j, stored(r.freq[size_t(j)]));
    }
    // An unknown value is bound as a typed null, so it stays distinct from 0, which means that no
    // sensor was read on the tick.
    q.bindValue(23, r.current ? QVariant(*r.current) : QVariant(QMetaType::fromType<int>()));
    return q.exec();
}

bool RunStore::insertEvent(QSqlQuery& q, qint64 run, const RunEvent& e) {
    q.bindValue(0, run);
    q.bindValue(1, e.elapsed);
    q.bindValue(2, textValue(e.kind));
    q.bindValue(3, textValue(e.text));
    return q.exec();
}

// Writes the waiting readings and events in one transaction. The queues are emptied only after the
// commit, so a failed attempt loses nothing and the next one repeats it with the same numbers.
QString RunStore::flush() {
    if (!m_run || (m_readings.empty() && m_events.empty())) return {};
    QSqlDatabase d = db();
    // Declared outside the block because it has to outlive the two queries, which are gone before
    // the rollback.
    QSqlError why;
    bool ok = d.transaction();
    if (ok) {
        QSqlQuery r(d), e(d);
        ok = r.prepare(archive::InsertReading) && e.prepare(archive::InsertEvent);
        for (size_t i = 0; ok && i < m_readings.size(); ++i)
            ok = insertReading(r, m_run, m_nextReading + qint64(i), m_readings[i]);
        for (size_t i = 0; ok && i < m_events.size(); ++i) ok = insertEvent(e, m_run, m_events[i]);
        // Taken before the rollback, while the queries still hold their errors. The reading's
        // error goes first, as events are not tried after a failed reading.
        if (!ok) why = r.lastError().isValid() ? r.lastError() : e.lastError();
        ok = ok && d.commit();
    }
    if (!ok) {
        // When starting the transaction or committing failed, neither query has an error and the
        // connection's is used.
        if (!why.isValid()) why = d.lastError();
        d.rollback();
        // Another program's write (an import) holds the file for a moment: try again at the
        // next commit without a word; the readings wait.
        if (why.nativeErrorCode() == QLatin1String("5")) return {};
        const QString error = why.text();
        // Only the first failure of a series is returned, so the user is told once. A later
        // successful commit clears the flag, and a new failure is told again.
        if (m_failing) return {};
        m_failing = true;
        m_failure =
            failure(QCoreApplication::translate("RunStore", "keep the run's readings"), error);
        return m_failure;
    }
    // Updated only from committed readings, so the end that endRun() writes by default matches the
    // last reading in the file. A flush with events alone leaves both values as they were.
    if (!m_readings.empty()) {
        m_lastElapsed = m_readings.back().elapsed;
        m_lastAvgThick = m_readings.back().avgThick;
    }
    m_nextReading += qint64(m_readings.size());
    m_readings.clear();
    m_events.clear();
    m_failing = false;
    return {};
}

// Writes the end of a run, for endRun() as well as for runs found interrupted. Returns the bare
// database error; the caller adds the path and the context.
QString RunStore::finishRun(qint64 id, const QString& reason, const QDateTime& ended,
                            double duration, std::optional<double> finalAvgThick, int sensorCount) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE runs SET ended = ?, end_reason = ?, duration = ?,"
                             " final_avg_thickness = ?,"
                             " sensor_count = CASE WHEN ? < 0 THEN sensor_count ELSE ? END"
                             " WHERE id = ?"));
    q.addBindValue(isoText(ended));
    q.addBindValue(reason);
    q.addBindValue(duration);
    q.addBindValue(finalAvgThick ? QVariant(*finalAvgThick)
                                 : QVariant(QMetaType::fromType<double>()));
    // Bound twice, for the test and for the value. A negative count leaves the stored one alone,
    // while 0 or more replaces it.
    q.addBindValue(sensorCount);
    q.addBindValue(sensorCount);
    q.addBindValue(id);
    return q.exec() ? QString() : q.lastError().text();
}

// Ends the current run and returns the one message to show, or nothing. Without a current run it
// does nothing, so close() and beginRun() can rely on it at any time.
QString RunStore::endRun(RunEndReason reason, const QDateTime& endedUtc,
                         std::optional<double> duration) {
    if (!m_run) return {};
    // Read before flush(), which may set or clear the flag: it tells whether the user already knew
    // of a failure.
    const bool wasFailing = m_failing;
    // Has to come before finishRun(), because it brings m_lastElapsed and m_lastAvgThick up to the
    // final readings.
    QString told = flush();
    const QString error = finishRun(m_run, endReasonText(reason), endedUtc,
                                    duration.value_or(m_lastElapsed), m_lastAvgThick);
    // The closing error is told only if nothing else was: not after a message from the flush, nor
    // when the archive was already failing.
    if (!error.isEmpty() && told.isEmpty() && !wasFailing)
        told = failure(QCoreApplication::translate("RunStore", "close the run"), error);
    // The run is over here even if its end could not be written. Its row then still has no end
    // reason, and the next opening for recording closes it as interrupted.
    m_run = 0;
    m_readings.clear();
    m_events.clear();
    // Far in the past, so the next run's first flushIfDue() commits at once instead of waiting out
    // the interval.
    m_lastCommit = -1e300;
    return told;
}

} // namespace tamrix
