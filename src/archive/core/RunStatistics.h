// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <array>
#include <optional>
#include <vector>

namespace tamrix {

// Mean, sample standard deviation, extremes and their times of one rate over a time range.
struct SeriesStatistics {
    int count = 0;
    double mean = 0, stdDev = 0; // stdDev 0 for a single value
    double min = 0, max = 0;
    double minAt = 0, maxAt = 0; // elapsed s of the first reading at the extreme
    bool operator==(const SeriesStatistics&) const = default;
};

struct RangeStatistics {
    double from = 0, to = 0; // the readings' elapsed times in the range, first and last
    int readings = 0;
    std::optional<SeriesStatistics> avgRate;
    std::array<std::optional<SeriesStatistics>, ReadingRow::Sensors> rate{};
    // kÅ: the last thickness in the range less the first; none without two values.
    std::optional<double> avgGained;
    std::array<std::optional<double>, ReadingRow::Sensors> gained{};
};

// The statistics of the readings whose elapsed time lies in [from, to] (either order). A
// sensor without a value in the range has none.
RangeStatistics rangeStatistics(const std::vector<ReadingRow>& readings, double from, double to);

} // namespace tamrix
