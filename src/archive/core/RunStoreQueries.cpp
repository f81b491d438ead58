// SPDX-License-Identifier: GPL-3.0-or-later
// The run archive read, searched, edited and imported into; the recording half is RunStore.cpp.
#include "archive/core/ArchiveValues.h"
#include "archive/core/RunColumns.h"
#include "archive/core/RunStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace tamrix {

using archive::fromIso;
using archive::isoText;
using archive::loaded;

namespace {

// Turns rows of the archive back into runs, readings and events, and makes the changes that do not
// come from live recording. Rows are read by column position, so runOf and readingOf depend on the
// order in archive::RunColumns and archive::ReadingColumns. Edits, deletions and imports return an
// empty text on success. An import is a fixed sequence: importBegin opens a transaction,
// importReading and importEvent fill it, and importEnd commits it or importAbort drops it.
// m_importRun is nonzero as long as one is open.
std::optional<SysParams> sysOf(const QVariant& v) {
    // NULL means no parameters were kept with the run, which the caller can tell from a set of
    // defaults.
    if (v.isNull()) return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(v.toString().toUtf8()).object();
    SysParams s = SysParams::defaults();
    // A key that is absent or not a number keeps its default. Text that is not a JSON object gives
    // an empty object, and so all defaults.
    for (int i = 0; i < SysParams::Count; ++i) s[i] = o.value(SysParams::key(i)).toDouble(s[i]);
    return s;
}

// Each c++ takes the next column, so a column added to or moved in archive::RunColumns must change
// place here too; otherwise all fields after it are filled from the wrong column.
RunInfo runOf(const QSqlQuery& q) {
    RunInfo r;
    int c = 0;
    r.id = q.value(c++).toLongLong();
    r.uuid = q.value(c++).toString();
    r.started = fromIso(q.value(c++).toString());
    r.ended = fromIso(q.value(c++).toString());
    r.endReason = q.value(c++).toString();
    r.instrumentVersion = q.value(c++).toString();
    r.linkText = q.value(c++).toString();
    r.sensorCount = q.value(c++).toInt();
    FilmRecord& f = r.film;
    f.FilmNum = qint16(q.value(c++).toInt());
    f.FilmName = q.value(c++).toString();
    f.Material = q.value(c++).toString();
    f.Density = q.value(c++).toDouble();
    f.Tooling = q.value(c++).toDouble();
    f.ZFactor = q.value(c++).toDouble();
    f.EndThick = q.value(c++).toDouble();
    f.ThickSet = q.value(c++).toDouble();
    f.TimeSet = q.value(c++).toDouble();
    f.SensorAvg = q.value(c++).toDouble();
    r.sys = sysOf(q.value(c++));
    r.programVersion = q.value(c++).toString();
    r.host = q.value(c++).toString();
    r.operatorName = q.value(c++).toString();
    r.notes = q.value(c++).toString();
    const QVariant thick = q.value(c++);
    // Left unset for NULL, so a run without a final thickness differs from one that ended at 0.
    if (!thick.isNull()) r.finalAvgThick = thick.toDouble();
    r.duration = q.value(c++).toDouble();
    r.source = q.value(c++).toString();
    return r;
}

// A LIKE pattern that finds `word` anywhere, its own % and _ taken as they are.
QString containing(QString word) {
    // The backslash must be doubled first, or the ones added for % and _ would be doubled as well.
    // The word 5%_a becomes %5\%\_a% in the end.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

} // namespace

// The names runs() may put into ORDER BY. The first one is also the fallback for an unknown name,
// so its place matters.
const QStringList& RunStore::sortColumns() {
    static const QStringList columns{
        QStringLiteral("started"),    QStringLiteral("ended"),
        QStringLiteral("duration"),   QStringLiteral("film_name"),
        QStringLiteral("material"),   QStringLiteral("final_avg_thickness"),
        QStringLiteral("operator"),   QStringLiteral("notes"),
        QStringLiteral("end_reason"), QStringLiteral("id")};
    return columns;
}

// Builds the WHERE text and the list of values side by side: each condition must add as many
// values as it has question marks, in the same order, since they are bound by position. `error` is
// written only on failure, so the caller should pass it in empty.
std::vector<RunInfo> RunStore::runs(const RunFilter& filter, QString* error) const {
    QString where;
    QVariantList values;
    auto add = [&](const QString& condition) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += condition;
    };
    // Each word must be found in at least one of the four columns, but different words may be
    // found in different ones: "gold anna" finds a gold film run by Anna. Two words give two
    // conditions and eight values.
    for (const QString& word : filter.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        add(QStringLiteral("(film_name LIKE ? ESCAPE '\\' OR material LIKE ? ESCAPE '\\' OR "
                           "operator LIKE ? ESCAPE '\\' OR notes LIKE ? ESCAPE '\\')"));
        for (int k = 0; k < 4; ++k) values << containing(word);
    }
    if (!filter.film.trimmed().isEmpty()) {
        // Trailing spaces of the stored name are ignored, so "Gold   " is found by "gold". Leading
        // ones are not, though the filter itself is trimmed at both ends.
        add(QStringLiteral("rtrim(film_name) = ? COLLATE NOCASE"));
        values << filter.film.trimmed();
    }
    if (!filter.material.trimmed().isEmpty()) {
        add(QStringLiteral("material = ? COLLATE NOCASE"));
        values << filter.material.trimmed();
    }
    // Both time limits are inclusive, and they are compared as text in the form isoText gives.
    if (filter.since.isValid()) {
        add(QStringLiteral("started >= ?"));
        values << isoText(filter.since);
    }
    if (filter.until.isValid()) {
        add(QStringLiteral("started <= ?"));
        values << isoText(filter.until);
    }
    // The column is one of ours, never the caller's text.
    const qsizetype sort = sortColumns().indexOf(filter.sortColumn);
    // A name not in the list has index -1, which is raised to 0 and sorts by start. The id, in the
    // same direction, settles ties, so runs with equal values keep a fixed order from one query to
    // the next.
    const QString order = sortColumns().at(std::max<qsizetype>(sort, 0)) +
                          (filter.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
                          QStringLiteral(", id") +
                          (filter.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    QSqlQuery q(db());
    q.setForwardOnly(true);
    std::vector<RunInfo> out;
    // The statement is put together at run time, so a failure to prepare it is reported
    // separately. In both error cases the list is empty, and only `error` tells that from a filter
    // that matches nothing.
    if (!q.prepare(QStringLiteral("SELECT ") + archive::RunColumns + QStringLiteral(" FROM runs") +
                   where + QStringLiteral(" ORDER BY ") + order)) {
        if (error) *error = q.lastError().text();
        return out;
    }
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) {
        if (error) *error = q.lastError().text();
        return out;
    }
    while (q.next()) out.push_back(runOf(q));
    return out;
}

std::optional<RunInfo> RunStore::run(qint64 id) const {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ") + archive::RunColumns +
              QStringLiteral(" FROM runs WHERE id = ?"));
    q.addBindValue(id);
    if (q.exec() && q.next()) return runOf(q);
    return std::nullopt;
}

std::vector<ReadingRow> RunStore::readings(qint64 id) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + archive::ReadingColumns +
              QStringLiteral(" FROM readings WHERE run = ? ORDER BY n"));
    q.addBindValue(id);
    std::vector<ReadingRow> out;
    if (!q.exec()) return out;
    while (q.next()) {
        out.push_back(archive::readingOf(q, 0));
    }
    return out;
}

// `first` is the column where the reading starts: 0 when only the reading is selected, 1 when n
// comes before it. Three general values are followed by rate, thickness and frequency for each
// sensor; with `first` 1, sensor index 2 has its rate in column 10, thickness in 11 and frequency
// in 12. The current at offset 21 comes after six such triples, so it has to move if the number of
// sensors changes.
ReadingRow archive::readingOf(const QSqlQuery& q, int first) {
    ReadingRow r;
    // Elapsed time and average rate fall back to 0, while the other values stay unset when they
    // are missing.
    r.elapsed = loaded(q.value(first)).value_or(0);
    r.avgRate = loaded(q.value(first + 1)).value_or(0);
    r.avgThick = loaded(q.value(first + 2));
    for (int j = 0; j < ReadingRow::Sensors; ++j) {
        r.rate[size_t(j)] = loaded(q.value(first + 3 + 3 * j));
        r.thick[size_t(j)] = loaded(q.value(first + 4 + 3 * j));
        r.freq[size_t(j)] = loaded(q.value(first + 5 + 3 * j));
    }
    if (!q.value(first + 21).isNull()) r.current = q.value(first + 21).toInt();
    return r;
}

std::vector<RunEvent> RunStore::events(qint64 id) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Sorted by time within the run, with the id deciding between events of the same moment.
    // nextUnsent goes by id alone, so the two orders can differ.
    q.prepare(QStringLiteral("SELECT t, kind, text FROM events WHERE run = ? ORDER BY t, id"));
    q.addBindValue(id);
    std::vector<RunEvent> out;
    if (q.exec())
        while (q.next())
            out.push_back({q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QString RunStore::setOperatorAndNotes(qint64 id, const QString& operatorName,
                                      const QString& notes) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE runs SET operator = ?, notes = ? WHERE id = ?"));
    // A null QString would be bound as SQL NULL, so a string that is not null takes its place.
    q.addBindValue(operatorName.isNull() ? QStringLiteral("") : operatorName);
    q.addBindValue(notes.isNull() ? QStringLiteral("") : notes);
    q.addBindValue(id);
    if (!q.exec())
        return failure(QCoreApplication::translate("RunStore", "keep the notes"),
                       q.lastError().text());
    // An UPDATE that matches no row still succeeds, so the count is what reveals an unknown id.
    // SQLite counts matched rows even if their values stay the same, so saving unchanged notes is
    // no failure.
    if (q.numRowsAffected() != 1)
        return failure(QCoreApplication::translate("RunStore", "keep the notes"),
                       QCoreApplication::translate("RunStore", "there is no run %1").arg(id));
    return {};
}

// Deletes all the given runs or none of them. An empty list commits an empty transaction and
// succeeds.
QString RunStore::deleteRuns(const std::vector<qint64>& ids) {
    QSqlDatabase d = db();
    if (!d.transaction())
        return failure(QCoreApplication::translate("RunStore", "delete runs"),
                       d.lastError().text());
    QString error;
    // The rows that refer to a run go before the run itself, so at no step does one of them point
    // to a run that is gone.
    for (const char* sql :
         {"DELETE FROM readings WHERE run = ?", "DELETE FROM events WHERE run = ?",
          "DELETE FROM sent WHERE run = ?", "DELETE FROM runs WHERE id = ?"}) {
        QSqlQuery q(d);
        q.prepare(QString::fromLatin1(sql));
        for (qint64 id : ids) {
            q.bindValue(0, id);
            // After the first error the remaining deletions are skipped, which keeps the text of
            // the one that caused it.
            if (error.isEmpty() && !q.exec()) error = q.lastError().text();
        }
    }
    if (error.isEmpty() && d.commit()) return {};
    if (error.isEmpty()) error = d.lastError().text();
    d.rollback();
    return failure(QCoreApplication::translate("RunStore", "delete runs"), error);
}

// -1 stands for a failed query, so an empty archive, which gives 0, can be told from an unreadable
// one.
qint64 RunStore::runCount() const {
    QSqlQuery q(db());
    return q.exec(QStringLiteral("SELECT count(*) FROM runs")) && q.next() ? q.value(0).toLongLong()
                                                                           : -1;
}

qint64 RunStore::readingCount() const {
    QSqlQuery q(db());
    return q.exec(QStringLiteral("SELECT count(*) FROM readings")) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

// 250 pages of 4096 bytes give 1,024,000. Pages freed by deletions still count until the file is
// compacted.
qint64 RunStore::fileBytes() const {
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral(
            "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()")) ||
        !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Both values must match exactly: the name is neither trimmed nor compared without regard to case,
// unlike in runs(). A failed query also answers false.
bool RunStore::hasRun(const QDateTime& startedUtc, const QString& filmName) const {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT 1 FROM runs WHERE started = ? AND film_name = ? LIMIT 1"));
    q.addBindValue(isoText(startedUtc));
    q.addBindValue(filmName);
    return q.exec() && q.next();
}

QString RunStore::importBegin(RunInfo& run) {
    // An import left open is dropped first, because SQLite cannot begin a transaction inside
    // another.
    importAbort();
    QSqlDatabase d = db();
    if (!d.transaction())
        return failure(QCoreApplication::translate("RunStore", "import the run"),
                       d.lastError().text());
    run.endReason = endReasonText(RunEndReason::Imported);
    const QString error = insertRun(run);
    if (!error.isEmpty()) {
        // m_importRun is still 0 here, so later import calls do nothing until a new importBegin
        // succeeds.
        d.rollback();
        return failure(QCoreApplication::translate("RunStore", "import the run"), error);
    }
    m_importRun = run.id;
    m_importNext = 0;
    // Prepared once and used for every row of the import; only the values change.
    m_importReadings = std::make_unique<QSqlQuery>(d);
    m_importReadings->prepare(archive::InsertReading);
    m_importEvents = std::make_unique<QSqlQuery>(d);
    m_importEvents->prepare(archive::InsertEvent);
    m_importError.clear();
    return {};
}

// Returns nothing, so that a caller can pass rows in a plain loop: the first error is kept, later
// rows are skipped, and importEnd reports it. Readings are numbered from 0 in the order they
// arrive.
void RunStore::importReading(const ReadingRow& row) {
    if (!m_importRun || !m_importError.isEmpty()) return;
    if (!insertReading(*m_importReadings, m_importRun, m_importNext++, row))
        m_importError = m_importReadings->lastError().text();
}

void RunStore::importEvent(const RunEvent& e) {
    if (!m_importRun || !m_importError.isEmpty()) return;
    if (!insertEvent(*m_importEvents, m_importRun, e))
        m_importError = m_importEvents->lastError().text();
}

// Without an open import this returns an empty text, just as success does, so a failure of
// importBegin has to be noticed there.
QString RunStore::importEnd(const QDateTime& endedUtc, double duration,
                            std::optional<double> finalAvgThick, int sensorCount) {
    if (!m_importRun) return {};
    QString error = m_importError;
    if (error.isEmpty())
        error = finishRun(m_importRun, endReasonText(RunEndReason::Imported), endedUtc, duration,
                          finalAvgThick, sensorCount);
    // The statements are released before the transaction ends, as one still active could get in
    // the way. The import counts as closed from here on, whether the commit succeeds or not.
    m_importReadings.reset();
    m_importEvents.reset();
    m_importRun = 0;
    QSqlDatabase d = db();
    if (error.isEmpty() && d.commit()) return {};
    if (error.isEmpty()) error = d.lastError().text();
    d.rollback();
    return failure(QCoreApplication::translate("RunStore", "import the run"), error);
}

void RunStore::importAbort() {
    // Without this check the rollback could hit a transaction that no import had begun.
    if (!m_importRun) return;
    m_importReadings.reset();
    m_importEvents.reset();
    m_importRun = 0;
    db().rollback();
}

} // namespace tamrix
