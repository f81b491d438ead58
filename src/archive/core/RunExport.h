// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <vector>

namespace tamrix {

// One archived run written out for other programs. Numbers have "." as decimal point whatever
// the locale; values a sensor did not have are empty (CSV) or null (JSON).
namespace runexport {

// A header naming every column with its unit, then one row per reading: its UTC time (ISO
// 8601 with ms), elapsed s, average rate and thickness, then rate, thickness and frequency of
// each sensor of the run. Lines end in CR LF.
QByteArray csv(const RunInfo& run, const std::vector<ReadingRow>& readings);

// The run as the program's data log writes it (a type 2 log of this one run): start line,
// header, one data line per reading, and the end block when the run has ended. Latin-1.
QByteArray dataLog(const RunInfo& run, const std::vector<ReadingRow>& readings);

// One JSON object per reading and line.
QByteArray jsonLines(const RunInfo& run, const std::vector<ReadingRow>& readings);

// The runs fields as one JSON object (what `runs --json` prints a line of).
QJsonObject runJson(const RunInfo& run);

// The number of sensors a run's columns show: its sensor count, or what its readings hold.
int sensorsOf(const RunInfo& run, const std::vector<ReadingRow>& readings);

} // namespace runexport
} // namespace tamrix
