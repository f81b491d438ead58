// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/LivePlot.h"

namespace tamrix {

// Stands in for the charts where none are wanted (tests of the window alone): does nothing.
class NoLivePlot : public LivePlot {
public:
    void SetupGraphs() override {}
    void InitGraph() override {}
    void UpdateGraph() override {}
    void ReInitAll() override {}
    void resetPlotIndex() override {}
    void readingsMissed() override {}
    void setGraph(qint16) override {}
};

} // namespace tamrix
