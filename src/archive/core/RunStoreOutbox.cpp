// SPDX-License-Identifier: GPL-3.0-or-later
// The broker's side of the cursors (single runs, read by n) and the outbox of messages that are
// in no run.
#include "archive/core/ArchiveValues.h"
#include "archive/core/RunColumns.h"
#include "archive/core/RunStore.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tamrix {

// Tells a sender where a destination stands in single runs, and keeps messages in an outbox table
// until they are removed. cursor and openCursors give the positions, and readingsAfter and
// readingsBefore page and count from such a position. keepOutgoing adds a message, outbox reads
// them by id without taking them out, and removeOutgoing deletes them by those ids. The reads that
// return rows give an empty result for a failed query too, while the counts of the outbox use -1
// for it.
std::optional<SentCursor> RunStore::cursor(const QString& destination, qint64 run) const {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT reading_n, event_id, run_sent FROM sent"
                             " WHERE destination = ? AND run = ?"));
    q.addBindValue(destination);
    q.addBindValue(run);
    if (!q.exec() || !q.next()) return std::nullopt;
    return SentCursor{run, q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toBool()};
}

// A run the destination has not begun has no row in sent and so is not listed. The join also
// leaves out cursors whose run is no longer in the archive.
std::vector<qint64> RunStore::openCursors(const QString& destination) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT s.run FROM sent s JOIN runs r ON r.id = s.run"
                             " WHERE s.destination = ? AND s.run_sent = 0 ORDER BY s.run"));
    q.addBindValue(destination);
    std::vector<qint64> out;
    if (q.exec())
        while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
}

// Pages through a run: pass -1 to start at reading 0, then the last n received. An empty page
// means the end of what is committed, or a failed query.
std::vector<std::pair<qint64, ReadingRow>> RunStore::readingsAfter(qint64 run, qint64 after,
                                                                   int maxRows) const {
    QSqlQuery r(db());
    r.setForwardOnly(true);
    r.prepare(QStringLiteral("SELECT n, ") + archive::ReadingColumns +
              QStringLiteral(" FROM readings WHERE run = ? AND n > ? ORDER BY n LIMIT ?"));
    r.addBindValue(run);
    r.addBindValue(after);
    r.addBindValue(maxRows);
    std::vector<std::pair<qint64, ReadingRow>> out;
    if (r.exec())
        while (r.next()) out.emplace_back(r.value(0).toLongLong(), archive::readingOf(r, 1));
    return out;
}

std::pair<qint64, qint64> RunStore::readingsBefore(qint64 run, qint64 after, double elapsed) const {
    QSqlQuery q(db());
    // The stored type decides the unit of t: integer 1500 means 1.5 s, while real 1500.0 means
    // 1500 s. Dividing by 1000.0 keeps the fraction; an integer division would turn 1999 into 1.
    q.prepare(
        QStringLiteral("SELECT count(*), max(n) FROM readings WHERE run = ? AND n > ?"
                       // Whole thousandths are kept as integers.
                       " AND (CASE typeof(t) WHEN 'integer' THEN t / 1000.0 ELSE t END) < ?"));
    q.addBindValue(run);
    q.addBindValue(after);
    q.addBindValue(elapsed);
    // The aggregate gives a row even when nothing matches, with a NULL maximum that would read as
    // 0. Returning `after` instead keeps the caller's position from jumping back.
    if (!q.exec() || !q.next() || q.value(0).toLongLong() == 0) return {0, after};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

QString RunStore::keepOutgoing(const QString& destination, const OutboxRow& row) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO outbox (destination, t, topic, payload, retained, run, n)"
                             " VALUES (?,?,?,?,?,?,?)"));
    q.addBindValue(destination);
    // The time is kept as text and dropOutgoingBefore compares it as text, so both must format it
    // with the same isoText.
    q.addBindValue(archive::isoText(row.time));
    q.addBindValue(QString::fromUtf8(row.topic));
    q.addBindValue(row.payload);
    q.addBindValue(int(row.retained));
    // Run 0 means that no run was going on. Both run and n are then stored as NULL, whatever n
    // holds, and outbox() turns them back into 0 and -1.
    q.addBindValue(row.run ? QVariant(row.run) : QVariant(QMetaType::fromType<qint64>()));
    q.addBindValue(row.run ? QVariant(row.n) : QVariant(QMetaType::fromType<qint64>()));
    if (q.exec()) return {};
    return failure(QStringLiteral("keep a message for the broker"), q.lastError().text());
}

// Continue with the id of the last row received as `afterId`. Rows stay in the table until they
// are removed, so starting again from 0 returns them again.
std::vector<RunStore::OutboxRow> RunStore::outbox(const QString& destination, qint64 afterId,
                                                  int maxRows) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, t, topic, payload, retained, coalesce(run, 0),"
                             " coalesce(n, -1) FROM outbox"
                             " WHERE destination = ? AND id > ? ORDER BY id LIMIT ?"));
    q.addBindValue(destination);
    q.addBindValue(afterId);
    q.addBindValue(maxRows);
    std::vector<OutboxRow> out;
    if (q.exec())
        while (q.next())
            out.push_back({q.value(0).toLongLong(), archive::fromIso(q.value(1).toString()),
                           q.value(2).toString().toUtf8(), q.value(3).toByteArray(),
                           q.value(4).toBool(), q.value(5).toLongLong(), q.value(6).toLongLong()});
    return out;
}

// One transaction covers the whole list: if one deletion fails, all the messages stay in the
// outbox. An id that is no longer there deletes nothing and is no failure.
QString RunStore::removeOutgoing(const std::vector<qint64>& ids) {
    if (ids.empty()) return {};
    QSqlDatabase d = db();
    d.transaction();
    QSqlQuery q(d);
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
    for (const qint64 id : ids) {
        q.addBindValue(id);
        if (!q.exec()) {
            const QString why = q.lastError().text();
            d.rollback();
            return failure(QStringLiteral("forget a message the broker took"), why);
        }
    }
    if (d.commit()) return {};
    // The text is fetched before the rollback, which may replace the connection's last error with
    // its own.
    const QString why = d.lastError().text();
    d.rollback();
    return failure(QStringLiteral("forget a message the broker took"), why);
}

// A message made exactly at `time` stays. 0 means nothing was old enough, as opposed to -1 for a
// failed query.
qint64 RunStore::dropOutgoingBefore(const QString& destination, const QDateTime& time) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE destination = ? AND t < ?"));
    q.addBindValue(destination);
    q.addBindValue(archive::isoText(time));
    return q.exec() ? q.numRowsAffected() : -1;
}

qint64 RunStore::outboxCount(const QString& destination) const {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT count(*) FROM outbox WHERE destination = ?"));
    q.addBindValue(destination);
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace tamrix
