// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/AxisScale.h"
#include "charts/core/ChartSettings.h"

#include <qcustomplot.h>

namespace tamrix {

class ChartModel;

// Ticks and labels of one chart axis at the axis' own label and tick spacings: numbers, or
// elapsed times in the axis' time format. Labels sit at whole multiples of the label spacing,
// counted from 0.
class ChartTicker : public QCPAxisTicker {
public:
    ChartTicker(const ChartModel& chart, ChartAxisId axis, QCPAxis* plotAxis);

    // The steps of the last tick generation; the grid is drawn with them.
    const AxisSteps& steps() const { return m_steps; }
    // The axis length the steps were chosen for. The plot chooses ticks before it lays itself
    // out, so after a resize they may have been chosen for the length before it.
    double pixels() const { return m_pixels; }
    double axisPixels() const;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    const ChartModel& m_chart;
    ChartAxisId m_axis;
    QCPAxis* m_plotAxis;
    AxisSteps m_steps;
    double m_pixels = 0;
};

} // namespace tamrix
