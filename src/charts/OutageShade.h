// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

namespace tamrix {

class ChartModel;

// The spans of a chart where readings are missing, shaded over the plot's height beneath the
// grid and the series.
class OutageShade : public QCPLayerable {
    Q_OBJECT
public:
    OutageShade(QCustomPlot* plot, const ChartModel& chart);

    void setBrush(const QBrush& brush) { m_brush = brush; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    const ChartModel& m_chart;
    QBrush m_brush;
};

} // namespace tamrix
