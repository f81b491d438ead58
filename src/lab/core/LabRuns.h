// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"
#include "monitor/core/LabArchiveSettings.h"

#include <QString>
#include <vector>

namespace tamrix {

// A run of the lab's database: which instrument's archive it came from, and the run as that
// archive holds it (its id is the instrument's own run number).
struct LabRun {
    QString instrument;
    RunInfo run;
};

// The runs of every instrument in the lab's database that pass `filter` (text, film, material
// and dates; newest first). Empty with `error` set when the database cannot be read.
std::vector<LabRun> labRuns(const LabArchiveSettings& s, const RunFilter& filter, QString* error);

// One run's readings (by n) and events (by id) as the lab's database holds them. Empty with
// `error` set when the database cannot be read.
struct LabRunData {
    std::vector<ReadingRow> readings;
    std::vector<RunEvent> events;
};
LabRunData labRunData(const LabArchiveSettings& s, const QString& instrument, const QString& uuid,
                      QString* error);

} // namespace tamrix
