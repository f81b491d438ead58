// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/GraphKind.h"

#include <QString>

namespace tamrix {

class ChartModel;

// The wrapper of one chart: keeps its scale settings and placement, applies them to the
// chart, and loads and saves its files. One class for the whole family, configured by its
// GraphKind. Grid spacings and grid lines live in the chart and are read back from it.
class cGraph {
public:
    cGraph(const GraphKind& kind, ChartModel& chart, const QString& programFolder);

    const GraphKind& kind() const { return m_kind; }
    ChartModel& chart() { return m_chart; }
    const ChartModel& chart() const { return m_chart; }

    void Init();
    void InitChart();
    void ReInit();
    bool Cfg_Load();
    bool Cfg_Save();

    float YMin() const { return m_YMin; }
    void setYMin(float v);
    float YMax() const { return m_YMax; }
    void setYMax(float v);
    float XMin() const { return m_XMin; }
    void setXMin(float v);
    // Setting it moves the X axis maximum to the width past the chart's X axis minimum.
    float Xwide() const { return m_Xwide; }
    void setXwide(float w);

    float XDiv() const;
    void setXDiv(float s);
    qint16 YDiv() const;
    void setYDiv(qint16 s);
    // 1 draws the axis' grid lines, any other value removes them; get gives 1 or 0.
    qint16 XGrid_Enable() const;
    void setXGrid_Enable(qint16 v);
    qint16 YGrid_Enable() const;
    void setYGrid_Enable(qint16 v);

    const QString& Cfg_Filename() const { return m_Cfg_Filename; }
    void setCfg_Filename(const QString& f) { m_Cfg_Filename = f; }

    // Placement: stored here, applied to the chart by the next InitChart.
    float GraphHeight() const { return m_GraphHeight; }
    void setGraphHeight(float v) { m_GraphHeight = v; }
    float GraphWidth() const { return m_GraphWidth; }
    void setGraphWidth(float v) { m_GraphWidth = v; }
    float GraphTop() const { return m_GraphTop; }
    void setGraphTop(float v) { m_GraphTop = v; }
    float GraphLeft() const { return m_GraphLeft; }
    void setGraphLeft(float v) { m_GraphLeft = v; }

    // Every chart can take this many points after InitChart.
    static constexpr int Capacity = 500;

private:
    void setSpacing(ChartAxisId axis, double s);

    const GraphKind& m_kind;
    ChartModel& m_chart;
    QString m_folder;
    float m_YMax = 0;
    float m_YMin = 0;
    float m_Xwide = 0;
    float m_XMin = 0;
    QString m_Cfg_Filename;
    float m_GraphHeight = 0;
    float m_GraphWidth = 0;
    float m_GraphTop = 0;
    float m_GraphLeft = 0;
};

} // namespace tamrix
