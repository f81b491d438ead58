// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/LabRuns.h"

#include "lab/core/LabConnection.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

namespace tamrix {

namespace {

// An ILIKE pattern that finds `word` anywhere, its own % and _ taken as they are.
QString containing(QString word) {
    // The backslash goes first, or those added for % and _ would be doubled in turn. For example,
    // 5%_a becomes %5\%\_a%, which matches the text 5%_a anywhere.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

// Adds a condition for each filter field that is set. Values are bound, never written into the
// SQL, and `binds` has to keep the order of the question marks. On failure the list is empty and
// `error` holds the driver's text.
std::vector<LabRun> query(QSqlDatabase db, const RunFilter& f, QString* error) {
    // The column order here is the index order of the q.value() calls below, so a column added in
    // the middle shifts them. "WHERE true" lets every condition begin with AND.
    QString sql = QStringLiteral(
        "SELECT instrument, local_id, uuid::text, started, ended, end_reason, film_number,"
        " film_name, material, final_avg_thickness, duration, operator, notes, host,"
        " sensor_count FROM runs WHERE true");
    QVariantList binds;
    // Matches the whole name, ignoring case and surrounding spaces on both sides; a filter of
    // spaces only counts as none.
    if (!f.film.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND lower(trim(film_name)) = lower(?)");
        binds << f.film.trimmed();
    }
    if (!f.material.isEmpty()) {
        sql += QStringLiteral(" AND lower(material) = lower(?)");
        binds << f.material;
    }
    // Sent as UTC text with its zone mark, so the time zone of the database session does not shift
    // the bound. Both bounds include their own instant.
    if (f.since.isValid()) {
        sql += QStringLiteral(" AND started >= ?");
        binds << f.since.toUTC().toString(Qt::ISODateWithMs);
    }
    if (f.until.isValid()) {
        sql += QStringLiteral(" AND started <= ?");
        binds << f.until.toUTC().toString(Qt::ISODateWithMs);
    }
    // Every word must be found, but each may be in a different column: "gold anna" finds a run
    // with the material Gold and the operator Anna.
    for (const QString& word : f.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        sql += QStringLiteral(" AND (film_name ILIKE ? OR material ILIKE ? OR operator ILIKE ?"
                              " OR notes ILIKE ?)");
        // One bind for each of the four question marks just added.
        for (int i = 0; i < 4; ++i) binds << containing(word);
    }
    // Newest first; the instrument settles the order of runs that started at the same moment.
    sql += QStringLiteral(" ORDER BY started DESC, instrument");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    std::vector<LabRun> out;
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return out;
    }
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return out;
    }
    while (q.next()) {
        LabRun l;
        l.instrument = q.value(0).toString();
        RunInfo& r = l.run;
        r.id = q.value(1).toLongLong();
        r.uuid = q.value(2).toString();
        r.started = q.value(3).toDateTime().toUTC();
        // A null end leaves `ended` as RunInfo sets it, rather than storing a converted null; the
        // final thickness below is handled alike.
        if (!q.value(4).isNull()) r.ended = q.value(4).toDateTime().toUTC();
        r.endReason = q.value(5).toString();
        r.film.FilmNum = qint16(q.value(6).toInt());
        r.film.FilmName = q.value(7).toString();
        r.film.Material = q.value(8).toString();
        if (!q.value(9).isNull()) r.finalAvgThick = q.value(9).toDouble();
        r.duration = q.value(10).toDouble();
        r.operatorName = q.value(11).toString();
        r.notes = q.value(12).toString();
        r.host = q.value(13).toString();
        r.sensorCount = q.value(14).toInt();
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<double> numberAt(const QSqlQuery& q, int i) {
    return q.value(i).isNull() ? std::nullopt : std::optional(q.value(i).toDouble());
}

// Returns an empty string on success, otherwise the driver's text. Rows go into `out` as they are
// read, so a failure in the events query leaves the readings there; labRunData() then drops them.
QString readRun(QSqlDatabase db, const QString& instrument, const QString& uuid, LabRunData& out) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT t, avg_rate, avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3, r4, h4, f4,"
            " r5, h5, f5, r6, h6, f6, current FROM readings WHERE instrument = ? AND run = ?"
            " ORDER BY n")))
        return q.lastError().text();
    q.addBindValue(instrument);
    q.addBindValue(uuid);
    if (!q.exec()) return q.lastError().text();
    while (q.next()) {
        ReadingRow r;
        r.elapsed = q.value(0).toDouble();
        r.avgRate = q.value(1).toDouble();
        r.avgThick = numberAt(q, 2);
        // Each sensor takes three columns from index 3 on: j = 0 reads 3, 4 and 5, and j = 5 reads
        // 18, 19 and 20, which puts the current at 21.
        for (int j = 0; j < ReadingRow::Sensors; ++j) {
            r.rate[size_t(j)] = numberAt(q, 3 + 3 * j);
            r.thick[size_t(j)] = numberAt(q, 4 + 3 * j);
            r.freq[size_t(j)] = numberAt(q, 5 + 3 * j);
        }
        if (!q.value(21).isNull()) r.current = q.value(21).toInt();
        out.readings.push_back(r);
    }
    // The events come from a second query on the same connection, ordered by id and not by their
    // time.
    QSqlQuery e(db);
    e.setForwardOnly(true);
    if (!e.prepare(QStringLiteral("SELECT t, kind, text FROM events WHERE instrument = ? AND"
                                  " run = ? ORDER BY id")))
        return e.lastError().text();
    e.addBindValue(instrument);
    e.addBindValue(uuid);
    if (!e.exec()) return e.lastError().text();
    while (e.next())
        out.events.push_back({e.value(0).toDouble(), e.value(1).toString(), e.value(2).toString()});
    return {};
}

// The reason is trimmed so that the full stop follows its last word directly.
QString cannotBeRead(const LabArchiveSettings& s, const QString& why) {
    return QCoreApplication::translate("LabArchive", "The %1 cannot be read: %2.")
        .arg(labPlace(s), why.trimmed());
}

// Runs `read` on a connection of its own, made and ended on the calling thread.
void withLab(const LabArchiveSettings& s, QString* error,
             const std::function<QString(QSqlDatabase)>& read) {
    // A fresh name for each call, since Qt ties a named connection to the thread that made it and
    // two reads at once must not share one.
    const QString name =
        QStringLiteral("lab-read-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        LabOpened opened = openLab(s, name);
        if (opened.failure != LabFailure::None) {
            *error = cannotBeRead(s, opened.reason);
        } else {
            // The handle passed by value refers to the same connection. The queries made inside
            // `read` are gone once it returns, before the connection is closed.
            const QString why = read(opened.db);
            if (!why.isEmpty()) *error = cannotBeRead(s, why);
            opened.db.close();
        }
    }
    // Outside the block on purpose: Qt wants no QSqlDatabase of this name left when it is removed,
    // and `opened` holds one until the block ends. This also runs after a failed open.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// `error` has to be empty on entry, as withLab() writes it only on failure and any text in it
// discards the result. The caller gets a whole run or an empty one, never a part.
LabRunData labRunData(const LabArchiveSettings& s, const QString& instrument, const QString& uuid,
                      QString* error) {
    LabRunData out;
    withLab(s, error, [&](QSqlDatabase db) { return readRun(db, instrument, uuid, out); });
    if (!error->isEmpty()) out = {};
    return out;
}

// An empty list with an empty `error` means that no run passes the filter; with a text in `error`
// the lab could not be read.
std::vector<LabRun> labRuns(const LabArchiveSettings& s, const RunFilter& filter, QString* error) {
    std::vector<LabRun> out;
    withLab(s, error, [&](QSqlDatabase db) {
        QString why;
        out = query(db, filter, &why);
        return why;
    });
    return out;
}

} // namespace tamrix
