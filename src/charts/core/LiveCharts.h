// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/cGraph.h"
#include "monitor/core/History.h"
#include "monitor/core/LivePlot.h"

#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <memory>

namespace tamrix {

class ChartModel;
class FilmTable;
struct Readings;

// What the live charts plot: the window's history, the latest readings (chart 4 plots the
// live sensor thickness) and the active film's sensor selection.
struct PlotSources {
    const History& history;
    const Readings& readings;
    const FilmTable& films;
    std::function<qint16()> activeFilm;
};

// The four live charts of the main window: average rate, sensor rates, average thickness and
// sensor thickness. Appends every history sample once, clips it to each chart's Y limits,
// scrolls the X window by a quarter when a sample reaches its right edge, drops the points
// that have left the window when a chart is full, and shows one chart at a time.
class LiveCharts : public LivePlot {
public:
    static constexpr int Count = 4;

    // The charts in the order of Graphs: oc2AvgRate, oc2ChanRate, oc2AvgThick, oc2ChanThick.
    // Their files are in `programFolder`.
    LiveCharts(const PlotSources& sources, const std::array<ChartModel*, Count>& charts,
               const QString& programFolder);
    ~LiveCharts() override;

    void SetupGraphs() override;
    // Relies on the history being cleared just before (ZeroAll does so).
    void InitGraph() override;
    void UpdateGraph() override;
    void ReInitAll() override;
    void resetPlotIndex() override { m_PlotIndex = 1; }
    void readingsMissed() override;
    void setGraph(qint16 g) override;
    qint16 Graph() const { return m_Graph; }

    // Position 1..4 (anything else throws std::out_of_range).
    cGraph& Graphs(int position);
    ChartModel& chart(int position) { return Graphs(position).chart(); }
    // The chart on screen: Graph when it names one, else the one left visible (the average
    // rate chart, as laid out, after a start with Graph 0).
    int shownPosition() const;

    void PlotData(qint16 count, qint16 start);
    void GraphRollover();

    qint16 PlotIndex() const { return m_PlotIndex; }
    qint16 ChartSensors() const { return m_ChartSensors; }

private:
    void createGraphs();
    void clearOutages();

    PlotSources m_src;
    std::array<ChartModel*, Count> m_charts;
    QString m_folder;
    std::array<std::unique_ptr<cGraph>, Count> m_graphs;
    qint16 m_Graph = 0;
    qint16 m_PlotIndex = 1;
    qint16 m_ChartSensors = 0;
    // History slots whose sample came after readings went missing: a break goes before it.
    std::bitset<History::Slots + 1> m_gapBefore;
};

} // namespace tamrix
