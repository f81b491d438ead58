// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>
#include <vector>

namespace tamrix {

// The plot of a chart: a QCustomPlot whose topmost layer, with a paint buffer of its own,
// holds the series and nothing else. So new points can be drawn into a few vertical bands of
// that layer, and only those repainted, instead of redrawing the layer or the whole plot.
class ChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartPlot(QWidget* parent = nullptr);

    QCPLayer* seriesLayer() const { return m_series; }

    // Draws the visible graphs again inside the bands (ranges of X axis values) and repaints
    // those. False, with nothing done, when the paint buffers are not current: then the
    // series layer (or the whole plot) has to be drawn again.
    bool redrawBands(const std::vector<QCPRange>& bands);

    // Paint events so far, and the region the last one painted: a band redraw repaints no more
    // than its bands.
    int paintCount() const { return m_paints; }
    QRegion lastPainted() const { return m_lastPainted; }

protected:
    // Fills and copies from the buffers only the region asked for, where QCustomPlot's own
    // fills the whole plot and copies each whole buffer.
    void paintEvent(QPaintEvent* event) override;

private:
    int m_paints = 0;
    QRegion m_lastPainted;
    QCPLayer* m_series;
};

} // namespace tamrix
