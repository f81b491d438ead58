// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <optional>
#include <vector>

namespace tamrix {

class RunStore;

// What a report is made of: one run as the archive holds it, and maybe a run to compare.
struct ReportData {
    RunInfo run;
    std::vector<ReadingRow> readings;
    std::vector<RunEvent> events;
    std::optional<RunInfo> reference;
    std::vector<ReadingRow> referenceReadings;
};

// Reads run `id` (and `reference` unless 0) from an open store. Empty on success, else why not.
QString loadReportData(const RunStore& store, qint64 id, qint64 reference, ReportData& data);

} // namespace tamrix
