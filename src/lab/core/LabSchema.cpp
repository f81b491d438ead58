// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/LabSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tamrix::labschema {

namespace {

// Holds the SQL that writes runs, readings and events to the lab's PostgreSQL database, and
// creates the relations those statements need. ensure() has to succeed before the inserts can, as
// it makes what the server lacks. The inserts bind by position, which ties each column list to the
// order in which LabSender adds its values. A row whose key is already present is skipped, not
// updated.
struct Table {
    const char* name;
    const char* create;
};

// Kept equal to packaging/postgresql/tamrix-lab.sql.
const Table Tables[] = {
    {"runs",
     "CREATE TABLE runs ("
     " instrument text NOT NULL, uuid uuid NOT NULL, local_id bigint NOT NULL,"
     " started timestamptz NOT NULL, ended timestamptz, end_reason text,"
     " instrument_version text, link_text text, sensor_count integer,"
     " film_number integer, film_name text, material text, density double precision,"
     " tooling double precision, z_factor double precision, final_thickness double precision,"
     " thickness_setpoint double precision, time_setpoint double precision, sensor_set integer,"
     " system_params jsonb, program_version text, host text, operator text, notes text,"
     " final_avg_thickness double precision, duration double precision, source text,"
     " PRIMARY KEY (instrument, uuid))"},
    {"readings", "CREATE TABLE readings ("
                 " instrument text NOT NULL, run uuid NOT NULL, n bigint NOT NULL,"
                 " t double precision, avg_rate double precision, avg_thick double precision,"
                 " r1 double precision, h1 double precision, f1 double precision,"
                 " r2 double precision, h2 double precision, f2 double precision,"
                 " r3 double precision, h3 double precision, f3 double precision,"
                 " r4 double precision, h4 double precision, f4 double precision,"
                 " r5 double precision, h5 double precision, f5 double precision,"
                 " r6 double precision, h6 double precision, f6 double precision,"
                 " current integer, PRIMARY KEY (instrument, run, n))"},
    {"events", "CREATE TABLE events ("
               " instrument text NOT NULL, run uuid NOT NULL, id bigint NOT NULL,"
               " t double precision NOT NULL, kind text NOT NULL, text text NOT NULL,"
               " PRIMARY KEY (instrument, run, id))"},
    {"runs_started", "CREATE INDEX runs_started ON runs (started)"},
};

// These 25 names, the placeholder group in insertReadings() and the binding order in
// LabSender::sendBatch() must change together: 6 leading values, 3 for each of 6 sensors, then
// current.
const char* const ReadingColumns =
    "instrument, run, n, t, avg_rate, avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3,"
    " r4, h4, f4, r5, h5, f5, r6, h6, f6, current";

} // namespace

// LabSender binds the first 3 of the 27 values itself; the other 24 come from archive::runValues()
// and must follow this order.
const QString InsertRun = QStringLiteral(
    "INSERT INTO runs (instrument, uuid, local_id, started, ended, end_reason,"
    " instrument_version, link_text, sensor_count, film_number, film_name, material, density,"
    " tooling, z_factor, final_thickness, thickness_setpoint, time_setpoint, sensor_set,"
    " system_params, program_version, host, operator, notes, final_avg_thickness, duration,"
    " source) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"
    " ON CONFLICT DO NOTHING");

const QString InsertEvent =
    QStringLiteral("INSERT INTO events (instrument, run, id, t, kind, text) VALUES (?,?,?,?,?,?)"
                   " ON CONFLICT DO NOTHING");

// Needs at least 1 row: with 0 nothing would follow VALUES and the statement would be invalid. 2
// rows give two groups and take 50 bound values.
QString insertReadings(int rows) {
    QString sql =
        QStringLiteral("INSERT INTO readings (%1) VALUES ").arg(QLatin1String(ReadingColumns));
    const QString one = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows; ++i) {
        if (i) sql += QLatin1Char(',');
        sql += one;
    }
    // A batch sent again after its answer was lost duplicates nothing.
    return sql + QStringLiteral(" ON CONFLICT DO NOTHING");
}

const QString InsertReading = insertReadings(1);

// Goes in list order, so that runs exists before its index. The first failure ends the walk; a
// later call skips what was already made.
QString ensure(QSqlDatabase db) {
    for (const Table& t : Tables) {
        QSqlQuery exists(db);
        // to_regclass gives NULL for an unknown name instead of an error, and finds indexes as
        // well as tables. Only the name is tested, not the columns.
        exists.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
        exists.addBindValue(QString::fromLatin1(t.name));
        if (!exists.exec() || !exists.next()) return exists.lastError().text();
        if (exists.value(0).toBool()) continue;
        QSqlQuery create(db);
        if (!create.exec(QString::fromLatin1(t.create))) return create.lastError().text();
    }
    return {};
}

} // namespace tamrix::labschema
