// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/OutageShade.h"

#include "charts/core/ChartModel.h"

#include <cmath>

namespace tamrix {

// Paints the chart's outage spans as filled strips over the height of the axis rect, on the plot's
// "background" layer. The spans are read from the model at each draw, so the model must outlive
// this object and a new span shows at the next replot.
OutageShade::OutageShade(QCustomPlot* plot, const ChartModel& chart)
    : QCPLayerable(plot, QStringLiteral("background")), m_chart(chart) {}

void OutageShade::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

QRect OutageShade::clipRect() const {
    return mParentPlot->axisRect()->rect();
}

void OutageShade::draw(QCPPainter* painter) {
    const QRect area = mParentPlot->axisRect()->rect();
    QCPAxis* x = mParentPlot->xAxis;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_brush);
    for (const ChartModel::Span& s : m_chart.outages()) {
        double a = x->coordToPixel(s.From), b = x->coordToPixel(s.To);
        if (!std::isfinite(a) || !std::isfinite(b)) continue;
        // On a reversed axis the later X value has the smaller pixel.
        if (a > b) std::swap(a, b);
        // At least a pixel wide, so that a short outage still shows.
        const QRectF r(QPointF(std::floor(a), area.top()),
                       QPointF(std::max(std::ceil(b), std::floor(a) + 1), area.bottom() + 1));
        // Cut to the plot area, since a span may reach beyond the shown X range.
        painter->drawRect(r & QRectF(area));
    }
}

} // namespace tamrix
