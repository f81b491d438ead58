// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/cGraph.h"

#include "charts/core/ChartModel.h"
#include "support/NumberText.h"

#include <QDir>
#include <cmath>
#include <vector>

namespace tamrix {

using enum ChartAxisId;

// Keeps one chart's scale numbers and placement and hands them to the chart model. The limit
// setters store a value and forward it at once, while placement waits for the next InitChart. Init
// builds the settings path, loads the files and then lays the chart out, so Cfg_Load and Cfg_Save
// need Init or setCfg_Filename to have run first.
cGraph::cGraph(const GraphKind& kind, ChartModel& chart, const QString& programFolder)
    : m_kind(kind), m_chart(chart), m_folder(programFolder) {}

void cGraph::setYMin(float v) {
    m_YMin = v;
    m_chart.setAxisMin(Y, v);
}

void cGraph::setYMax(float v) {
    m_YMax = v;
    m_chart.setAxisMax(Y, v);
}

void cGraph::setXMin(float v) {
    m_XMin = v;
    m_chart.setAxisMin(X, v);
}

// The maximum counts from the chart's own minimum, so the minimum must be set first: minimum 30
// and width 120 give 150.
void cGraph::setXwide(float w) {
    m_Xwide = w;
    m_chart.setAxisMax(X, double(w) + m_chart.axis(X).Min);
}

// Zero becomes 1 and the sign is dropped, so -20 gives a grid and labels every 20 and ticks every
// 2.
void cGraph::setSpacing(ChartAxisId axis, double s) {
    m_chart.setGridSpacing(axis, s != 0 ? std::abs(s) : 1.0);
    m_chart.setAutoSpacing(axis, 0);
    m_chart.setLabelMethod(axis, 1);
    const double grid = m_chart.axis(axis).GridSpacing;
    m_chart.setLabelSpacing(axis, grid);
    m_chart.setTickSpacing(axis, grid / 10);
}

float cGraph::XDiv() const {
    return float(m_chart.axis(X).GridSpacing);
}

void cGraph::setXDiv(float s) {
    setSpacing(X, s);
}

qint16 cGraph::YDiv() const {
    return toInt16(m_chart.axis(Y).GridSpacing);
}

void cGraph::setYDiv(qint16 s) {
    setSpacing(Y, s);
}

qint16 cGraph::XGrid_Enable() const {
    return m_chart.axis(X).GridPattern == GridDrawn ? 1 : 0;
}

void cGraph::setXGrid_Enable(qint16 v) {
    m_chart.setGridPattern(X, v == 1 ? GridDrawn : GridNone);
}

qint16 cGraph::YGrid_Enable() const {
    return m_chart.axis(Y).GridPattern == GridDrawn ? 1 : 0;
}

void cGraph::setYGrid_Enable(qint16 v) {
    m_chart.setGridPattern(Y, v == 1 ? GridDrawn : GridNone);
}

void cGraph::InitChart() {
    m_chart.setPlacement({m_GraphLeft, m_GraphTop, m_GraphWidth, m_GraphHeight});
    for (int s = 1; s <= m_chart.seriesCount(); ++s) {
        m_chart.setCapacity(s, Capacity);
        m_chart.setFirstShown(s, 1);
        // Last shown 0 lies before first shown 1, so each series starts with no points shown.
        m_chart.setLastShown(s, 0);
    }
    // Not idle: writing the loaded grid spacing back derives the label and tick spacings from it.
    setXDiv(XDiv());
    setYDiv(YDiv());
    // Labels of the X axis are elapsed times.
    m_chart.setAnnotation(X, 2);
}

void cGraph::Init() {
    m_chart.setBatch(true);
    m_Cfg_Filename = QDir(m_folder).filePath(m_kind.SettingsFile);
    Cfg_Load();
    InitChart();
    m_chart.setBatch(false);
}

bool cGraph::Cfg_Load() {
    // Drops a three-letter extension but keeps the dot; a shorter name leaves an empty base.
    const QString base = m_Cfg_Filename.chopped(std::min<qsizetype>(3, m_Cfg_Filename.size()));
    m_chart.loadData(base + QStringLiteral("dat"));
    return m_chart.loadSettings(base + QStringLiteral("oc2"));
}

bool cGraph::Cfg_Save() {
    // Everything is noted before the first change: series 1 speaks for all of them.
    const int n = m_chart.seriesCount();
    std::vector<int> capacity(size_t(n) + 1), shown(size_t(n) + 1);
    for (int s = 1; s <= n; ++s) {
        capacity[size_t(s)] = m_chart.capacity(s);
        shown[size_t(s)] = m_chart.lastShown(s);
    }
    // Capacity shrinks to the points shown while the settings are saved, and the noted values
    // return afterwards.
    for (int s = 1; s <= n; ++s) m_chart.setCapacity(s, shown[size_t(s)]);
    m_chart.setBatch(true);
    m_chart.setAxisMin(X, 0);
    // The file gets a window starting at 0: a live window of 30 to 150 is saved as 0 to 120, then
    // restored.
    m_chart.setAxisMax(X, m_Xwide);
    const bool saved = m_chart.saveSettings(m_Cfg_Filename);
    m_chart.setAxisMin(X, m_XMin);
    m_chart.setAxisMax(X, double(m_XMin) + double(m_Xwide));
    for (int s = 1; s <= n; ++s) m_chart.setCapacity(s, capacity[size_t(s)]);
    m_chart.setBatch(false);
    return saved;
}

void cGraph::ReInit() {
    setXMin(0);
    setXwide(Xwide());
    m_chart.setLastShown(1, 0);
}

} // namespace tamrix
