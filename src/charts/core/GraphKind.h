// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/ChartSettings.h"

#include <QString>

namespace tamrix {

// One member of the chart wrapper family: the chart it drives, its files and the chart's
// initial settings. Positions 1..4 of Graphs: cAvgGraph, cChanGraph, cAvgThkGraph,
// cChanThkGraph.
struct GraphKind {
    QString ClassName;    // cAvgGraph
    QString ChartName;    // oc2AvgRate, the object name of the chart window
    QString SettingsFile; // avg_dep.oc2, in the program's folder; the data file is beside it
    ChartSettings Initial;
};

// Position 1..4; anything else throws std::out_of_range.
const GraphKind& graphKind(int position);

} // namespace tamrix
