// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix::col {

// Tables and columns of the film database: the only identifiers that ever reach query text.
inline const QString Film = QStringLiteral("Film");
inline const QString Material = QStringLiteral("Material");

inline const QString FilmNum = QStringLiteral("FilmNum");
inline const QString FilmName = QStringLiteral("FilmName");
// Film.Material names a row of table Material by its Material column.
inline const QString Tooling = QStringLiteral("Tooling");
inline const QString EndThick = QStringLiteral("EndThick");
inline const QString ThickSet = QStringLiteral("ThickSet");
inline const QString TimeSet = QStringLiteral("TimeSet");
inline const QString SensorAvg = QStringLiteral("SensorAvg");
inline const QString Density = QStringLiteral("Density");
inline const QString ZFactor = QStringLiteral("ZFactor");

// FilmNum holds a 16-bit integer.
inline const QString FilmNumType =
    QStringLiteral("SMALLINT CHECK (FilmNum BETWEEN -32768 AND 32767)");

} // namespace tamrix::col
