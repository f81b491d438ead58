// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// The live charts as the update cycle drives them. LiveCharts (charts/core) implements this
// over the window's History; NoLivePlot stands in where no charts are wanted.
class LivePlot {
public:
    virtual ~LivePlot() = default;

    // Once at load: creates and loads the charts; PlotIndex = 1.
    virtual void SetupGraphs() = 0;
    // Reloads the charts and replots the history from its first unplotted slot. The history
    // is not cleared here: ZeroAll, its one caller, has just reset it.
    virtual void InitGraph() = 0;
    // Plots the samples filed since the last call (not the newest slot itself).
    virtual void UpdateGraph() = 0;
    // ReInit on each of the four charts, in order.
    virtual void ReInitAll() = 0;
    virtual void resetPlotIndex() = 0;
    // A tick of a run filed no reading (the instrument away, a reconnect, a failed readout):
    // the line breaks before the next sample, and the time between is shown as an outage.
    virtual void readingsMissed() = 0;

    // Shows chart g (1..4); any other value changes nothing on screen.
    virtual void setGraph(qint16 g) = 0;
};

} // namespace tamrix
