// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>

// The lab database's tables: one set for every instrument of the lab, each row keyed by the
// instrument's id and the run's uuid. All SQL that the lab's database sees is here.
namespace tamrix::labschema {

// Creates the tables and indexes that are missing (an administrator may have made them from
// the packaged SQL, with a writer role that may not create). Empty, or why it failed.
QString ensure(QSqlDatabase db);

extern const QString InsertRun;
extern const QString InsertReading;
extern const QString InsertEvent;
// Rows per INSERT statement of readings; a batch is sent as a few such statements.
constexpr int ReadingsPerStatement = 100;
// A multi-row INSERT of `rows` readings.
QString insertReadings(int rows);

} // namespace tamrix::labschema
