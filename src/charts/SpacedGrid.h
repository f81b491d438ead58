// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

namespace tamrix {

class ChartModel;
class ChartTicker;

// The grid lines of a chart at each axis' own grid spacing (which may differ from its label
// spacing), for the axes whose grid pattern says they are drawn.
class SpacedGrid : public QCPLayerable {
    Q_OBJECT
public:
    SpacedGrid(QCustomPlot* plot, const ChartModel& chart, const ChartTicker& xTicker,
               const ChartTicker& yTicker);

    void setPen(const QPen& pen) { m_pen = pen; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    const ChartModel& m_chart;
    const ChartTicker& m_xTicker;
    const ChartTicker& m_yTicker;
    QPen m_pen;
};

} // namespace tamrix
