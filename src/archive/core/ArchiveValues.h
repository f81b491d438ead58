// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace tamrix::archive {

// A reading's number as the archive stores it: a whole count of thousandths when that gives
// back the same double (readings come as decimal text of at most three places, so nearly all
// do), else the double itself. The integer takes 1 to 6 bytes on the disk where a double takes 8.
QVariant stored(std::optional<double> v);
std::optional<double> loaded(const QVariant& v);

// UTC ISO 8601 with milliseconds ("2026-03-14T12:00:00.000Z"), and back (invalid for a text
// that is none).
QString isoText(const QDateTime& t);
QDateTime fromIso(const QString& text);

// Qt binds a null text as NULL; the archive's text columns hold an empty text instead.
QVariant textValue(const QString& s);

// The run's values for the columns started .. source of the runs table, in their order: the
// local archive and the lab's database keep the same columns after their keys.
QVariantList runValues(const RunInfo& run);

} // namespace tamrix::archive
