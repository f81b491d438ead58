// SPDX-License-Identifier: GPL-3.0-or-later
// What each destination has been sent of the archive's runs, and what it has still to get.
#include "archive/core/RunColumns.h"
#include "archive/core/RunStore.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tamrix {

// Finds, for one destination, the next batch of a run to send, and remembers how far each run has
// gone. nextUnsent goes through the runs not yet completed there, lowest id first, and returns the
// first with something left, along with the cursor that holds once the batch is in. The caller
// passes that cursor to advanceCursor after delivery; until then the same rows are offered again,
// so a batch can be repeated but not skipped. unsentReadings measures the backlog against the same
// sent table.
std::optional<RunStore::Unsent> RunStore::nextUnsent(const QString& destination, int maxRows,
                                                     QString* error) const {
    auto failed = [&](const QSqlQuery& q) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    };
    if (error) error->clear();
    QSqlQuery runs(db());
    runs.setForwardOnly(true);
    // The destination is tested in the join, not in WHERE, so a run with no cursor yet stays in
    // the result. It starts at reading -1 and event 0, which lets n > -1 pick up reading 0.
    runs.prepare(QStringLiteral(
        "SELECT r.id, coalesce(s.reading_n, -1), coalesce(s.event_id, 0),"
        " r.end_reason IS NOT NULL FROM runs r LEFT JOIN sent s"
        " ON s.run = r.id AND s.destination = ? WHERE coalesce(s.run_sent, 0) = 0 ORDER BY r.id"));
    runs.addBindValue(destination);
    if (!runs.exec()) return failed(runs);
    // The list is read to its end before the queries per run begin, so a run can vanish in
    // between; the lookup by id further down catches that.
    std::vector<std::pair<SentCursor, bool>> candidates;
    while (runs.next())
        candidates.push_back({{runs.value(0).toLongLong(), runs.value(1).toLongLong(),
                               runs.value(2).toLongLong(), false},
                              runs.value(3).toBool()});
    for (const auto& [cursor, ended] : candidates) {
        Unsent u;
        u.cursor = cursor;
        u.next = cursor;
        QSqlQuery r(db());
        r.setForwardOnly(true);
        r.prepare(QStringLiteral("SELECT n, ") + archive::ReadingColumns +
                  QStringLiteral(" FROM readings WHERE run = ? AND n > ? ORDER BY n LIMIT ?"));
        r.addBindValue(cursor.run);
        r.addBindValue(cursor.lastReading);
        r.addBindValue(maxRows);
        if (!r.exec()) return failed(r);
        while (r.next()) u.readings.emplace_back(r.value(0).toLongLong(), archive::readingOf(r, 1));
        QSqlQuery e(db());
        e.setForwardOnly(true);
        e.prepare(QStringLiteral(
            "SELECT id, t, kind, text FROM events WHERE run = ? AND id > ? ORDER BY id LIMIT ?"));
        e.addBindValue(cursor.run);
        e.addBindValue(cursor.lastEvent);
        e.addBindValue(maxRows);
        if (!e.exec()) return failed(e);
        while (e.next())
            u.events.emplace_back(
                e.value(0).toLongLong(),
                RunEvent{e.value(1).toDouble(), e.value(2).toString(), e.value(3).toString()});
        // A full batch may have more rows behind it, so the run row waits. With maxRows 500 and
        // exactly 500 readings left, this call sends them without the row; the next finds nothing
        // more and sends the row alone if the run has ended.
        const bool full =
            qsizetype(u.readings.size()) == maxRows || qsizetype(u.events.size()) == maxRows;
        if (!u.readings.empty()) u.next.lastReading = u.readings.back().first;
        if (!u.events.empty()) u.next.lastEvent = u.events.back().first;
        // The row goes last, so that a run the destination holds is a complete one.
        u.runRow = ended && !full;
        u.next.runSent = u.runRow;
        if (u.readings.empty() && u.events.empty() && !u.runRow) continue; // open, all gone
        const auto info = run(cursor.run);
        if (!info) continue; // deleted meanwhile
        u.run = *info;
        return u;
    }
    return std::nullopt;
}

// Each column takes the larger of the old and new value, so a late or repeated call does no harm:
// with reading 120 stored, a call with 100 leaves 120. A run once marked as sent stays so.
QString RunStore::advanceCursor(const QString& destination, const SentCursor& to) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "INSERT INTO sent (destination, run, reading_n, event_id, run_sent) VALUES (?,?,?,?,?)"
        " ON CONFLICT (destination, run) DO UPDATE SET"
        " reading_n = max(reading_n, excluded.reading_n),"
        " event_id = max(event_id, excluded.event_id),"
        " run_sent = max(run_sent, excluded.run_sent)"));
    q.addBindValue(destination);
    q.addBindValue(to.run);
    q.addBindValue(to.lastReading);
    q.addBindValue(to.lastEvent);
    q.addBindValue(int(to.runSent));
    if (q.exec()) return {};
    return failure(QCoreApplication::translate("RunStore", "keep what was sent"),
                   q.lastError().text());
}

// Runs without a cursor count in full. A failed query gives -1, which is not a count.
qint64 RunStore::unsentReadings(const QString& destination) const {
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT count(*) FROM readings x LEFT JOIN sent s ON s.run = x.run AND s.destination = ?"
        " WHERE x.n > coalesce(s.reading_n, -1)"));
    q.addBindValue(destination);
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace tamrix
