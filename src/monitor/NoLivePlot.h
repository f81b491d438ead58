// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LivePlot.h"

namespace tamrix {

// Stands in for the charts until they exist: does nothing but keep Graph.
class NoLivePlot : public LivePlot {
public:
    void SetupGraphs() override {}
    void InitGraph() override {}
    void UpdateGraph() override {}
    void ReInitAll() override {}
    void resetPlotIndex() override {}
    qint16 Graph() const override { return m_graph; }
    void setGraph(qint16 g) override { m_graph = g; }

private:
    qint16 m_graph = 0;
};

} // namespace tamrix
