// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tamrix {

// One sensor's crystal over a run: its first and last frequency read, and what the run used
// of it.
struct SensorUse {
    int sensor = 0; // 1..6
    std::optional<double> startHz, endHz;
    std::optional<double> usedHz;             // start − end
    std::optional<double> startLife, endLife; // % of the crystal's range left
    std::optional<double> usedPercent;        // startLife − endLife
};

// The figures a run report gives of how a run went, from what the archive holds of it.
struct RunOutcome {
    std::optional<double> finalThickness;    // kA: the run's last average thickness
    double targetThickness = 0;              // kA: the film's final thickness
    std::optional<double> differencePercent; // (final − target) / target; none without a target
    double duration = 0;                     // s
    double shutterOpenSeconds = 0;
    // The shutter's open spans, [from, to) in elapsed seconds.
    std::vector<std::pair<double, double>> openSpans;
    // Average rate over the readings taken while the shutter was open.
    int rateCount = 0;
    std::optional<double> rateMean, rateStdDev, rateMin, rateMax;
    std::vector<SensorUse> sensors; // the sensors the instrument reported
};

// The shutter's state before its first event is taken from that event: a run whose first
// shutter event is a close had it open from START. The standard deviation is the sample's
// (n − 1). Crystal life needs the run's system parameters; an imported run has none.
RunOutcome runOutcome(const RunInfo& run, const std::vector<ReadingRow>& readings,
                      const std::vector<RunEvent>& events);

} // namespace tamrix
