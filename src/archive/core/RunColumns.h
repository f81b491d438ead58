// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QString>

class QSqlQuery;

// Statements of the run archive that both halves of RunStore use.
namespace tamrix::archive {

inline const QString InsertReading = QStringLiteral(
    "INSERT INTO readings (run, n, t, avg_rate, avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3,"
    " r4, h4, f4, r5, h5, f5, r6, h6, f6, current)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

inline const QString InsertEvent =
    QStringLiteral("INSERT INTO events (run, t, kind, text) VALUES (?,?,?,?)");

// The runs columns in the order RunStore reads them.
inline const QString RunColumns = QStringLiteral(
    "id, uuid, started, ended, end_reason, instrument_version, link_text, sensor_count,"
    " film_number, film_name, material, density, tooling, z_factor, final_thickness,"
    " thickness_setpoint, time_setpoint, sensor_set, system_params, program_version, host,"
    " operator, notes, final_avg_thickness, duration, source");

// The value columns of a reading, in the order readingOf takes them.
inline const QString ReadingColumns =
    QStringLiteral("t, avg_rate, avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3,"
                   " r4, h4, f4, r5, h5, f5, r6, h6, f6, current");
// The reading in the ReadingColumns of `q`, the first of them at `first`.
ReadingRow readingOf(const QSqlQuery& q, int first);

} // namespace tamrix::archive
