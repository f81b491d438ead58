// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/SpacedGrid.h"

#include "charts/ChartTicker.h"
#include "charts/core/ChartModel.h"

#include <cmath>

namespace tamrix {

// Draws grid lines at whole multiples of the grid steps that the two tickers chose, so it depends
// on ticks having been generated before it draws. The chart and tickers are held by reference and
// must outlive the grid.
SpacedGrid::SpacedGrid(QCustomPlot* plot, const ChartModel& chart, const ChartTicker& xTicker,
                       const ChartTicker& yTicker)
    : QCPLayerable(plot, QStringLiteral("grid")), m_chart(chart), m_xTicker(xTicker),
      m_yTicker(yTicker) {}

void SpacedGrid::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, mAntialiased, QCP::aeGrid);
}

QRect SpacedGrid::clipRect() const {
    return mParentPlot->axisRect()->rect();
}

void SpacedGrid::draw(QCPPainter* painter) {
    QCPAxisRect* rect = mParentPlot->axisRect();
    painter->setPen(m_pen);
    auto lines = [&](QCPAxis* axis, double step, bool vertical) {
        const QCPRange r = axis->range();
        // Steps come from the last tick generation; a stale one never floods the plot.
        if (!(step > 0) || !std::isfinite(r.lower) || !std::isfinite(r.upper) ||
            (r.upper - r.lower) / step > 2000)
            return;
        // Starts at the first multiple inside the range: for -3 to 7 with step 2.5, k begins at -1
        // and the lines fall at -2.5, 0, 2.5 and 5. Multiplying k afresh for each line keeps
        // rounding errors from adding up, as they would with a running sum.
        for (double k = std::ceil(r.lower / step); k * step <= r.upper; k += 1) {
            const double p = axis->coordToPixel(k * step);
            if (vertical)
                painter->drawLine(QLineF(p, rect->top(), p, rect->bottom()));
            else
                painter->drawLine(QLineF(rect->left(), p, rect->right(), p));
        }
    };
    if (m_chart.axis(ChartAxisId::X).GridPattern == GridDrawn)
        lines(mParentPlot->xAxis, m_xTicker.steps().Grid, true);
    if (m_chart.axis(ChartAxisId::Y).GridPattern == GridDrawn)
        lines(mParentPlot->yAxis, m_yTicker.steps().Grid, false);
}

} // namespace tamrix
