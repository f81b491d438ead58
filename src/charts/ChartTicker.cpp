// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartTicker.h"

#include "charts/core/ChartModel.h"

#include <cmath>

namespace tamrix {

// Picks the steps of one axis from the chart's settings and the room on screen. QCustomPlot asks
// for the tick step first; getTickStep() stores the result in m_steps, which the sub-tick count,
// the labels and the grid then read.
ChartTicker::ChartTicker(const ChartModel& chart, ChartAxisId axis, QCPAxis* plotAxis)
    : m_chart(chart), m_axis(axis), m_plotAxis(plotAxis) {}

double ChartTicker::axisPixels() const {
    const QCPAxisRect* rect = m_plotAxis->axisRect();
    return m_axis == ChartAxisId::X ? rect->width() : rect->height();
}

double ChartTicker::getTickStep(const QCPRange& range) {
    ChartAxisSettings a = m_chart.axis(m_axis);
    // The range on display replaces the configured one, in a copy, so the steps fit what is
    // visible.
    a.Min = range.lower;
    a.Max = range.upper;
    const QFontMetricsF fm(m_plotAxis->tickLabelFont());
    AxisRoom room;
    room.Pixels = m_pixels = axisPixels();
    if (m_axis == ChartAxisId::X) {
        const QString widest = a.Annotation == 2 ? elapsedTimeText(range.upper, a.TimeFormat)
                                                 : QStringLiteral("-0000.00");
        room.LabelPixels = fm.horizontalAdvance(widest) + 3 * fm.averageCharWidth();
    } else {
        // Labels on Y stack vertically, so the line height decides, not the text width.
        room.LabelPixels = fm.height() * 1.8;
    }
    m_steps = chooseAxisSteps(a, room);
    return m_steps.Label;
}

int ChartTicker::getSubTickCount(double) {
    return m_steps.SubTicks;
}

QString ChartTicker::getTickLabel(double tick, const QLocale& locale, QChar, int) {
    const ChartAxisSettings& a = m_chart.axis(m_axis);
    // Only the text goes; ticks and grid keep their steps.
    if (a.LabelMethod == 0) return {};
    // Multiples of the step come out as 1e-17 and the like where 0 is meant.
    if (std::abs(tick) < m_steps.Label * 1e-9) tick = 0;
    if (a.Annotation == 2) return elapsedTimeText(tick, a.TimeFormat);
    return locale.toString(tick, 'g', 6);
}

} // namespace tamrix
