// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartPlot.h"

#include <QPaintEvent>
#include <QVarLengthArray>
#include <cmath>
#include <memory>

namespace tamrix {

namespace {

// The pixmap a buffer paints into, which QCustomPlot keeps to itself.
struct BufferPixmap : QCPPaintBufferPixmap {
    static const QPixmap* of(const QCPAbstractPaintBuffer& buffer) {
        const auto* b = dynamic_cast<const QCPPaintBufferPixmap*>(&buffer);
        return b ? &(b->*(&BufferPixmap::mBuffer)) : nullptr;
    }
};

} // namespace

ChartPlot::ChartPlot(QWidget* parent) : QCustomPlot(parent), m_series(layer("main")) {
    m_series->setMode(QCPLayer::lmBuffered);
    moveLayer(m_series, layer(layerCount() - 1), limAbove);
    // Everything below the series then shares one buffer.
    for (int k = 0; k + 1 < layerCount(); ++k) layer(k)->setMode(QCPLayer::lmLogical);
}

void ChartPlot::paintEvent(QPaintEvent* event) {
    ++m_paints;
    m_lastPainted = event->region();
    // A new pixel ratio (another screen) sets the buffers up again, which QCustomPlot does.
    if (!qFuzzyCompare(bufferDevicePixelRatio(), devicePixelRatioF()) ||
        !mBackgroundPixmap.isNull()) {
        QCustomPlot::paintEvent(event);
        return;
    }
    QVarLengthArray<const QPixmap*, 4> pixmaps;
    for (const auto& buffer : mPaintBuffers) {
        const QPixmap* p = BufferPixmap::of(*buffer);
        if (!p) {
            QCustomPlot::paintEvent(event);
            return;
        }
        pixmaps.push_back(p);
    }
    QCPPainter painter(this);
    if (!painter.isActive()) return;
    const qreal ratio = bufferDevicePixelRatio();
    for (const QRect& r : event->region()) {
        const QRect target = r & mViewport;
        if (target.isEmpty()) continue;
        if (mBackgroundBrush.style() != Qt::NoBrush) painter.fillRect(target, mBackgroundBrush);
        const QRectF source(QPointF(target.topLeft()) * ratio, QSizeF(target.size()) * ratio);
        for (const QPixmap* p : pixmaps) painter.drawPixmap(QRectF(target), *p, source);
    }
}

bool ChartPlot::redrawBands(const std::vector<QCPRange>& bands) {
    if (mPaintBuffers.isEmpty() || hasInvalidatedPaintBuffers() ||
        layer(layerCount() - 1) != m_series)
        return false;
    QCPAbstractPaintBuffer& buffer = *mPaintBuffers.last();
    // The painter is ours to end, as QCPLayer does with its own.
    std::unique_ptr<QCPPainter> painter(buffer.startPainting());
    if (!painter || !painter->isActive()) return false;

    double penWidth = 1;
    for (int g = 0; g < graphCount(); ++g) penWidth = std::max(penWidth, graph(g)->pen().widthF());
    // A stroke reaches this far beside its points (half the pen, and a pixel of smoothing).
    const int reach = int(std::ceil(penWidth / 2)) + 1;
    const QRect area = axisRect()->rect();
    const bool smooth = antialiasedElements().testFlag(QCP::aePlottables);
    std::vector<QRect> dirty;
    for (const QCPRange& band : bands) {
        double a = xAxis->coordToPixel(band.lower), b = xAxis->coordToPixel(band.upper);
        if (a > b) std::swap(a, b);
        if (!std::isfinite(a) || !std::isfinite(b)) continue;
        const QRect r = QRect(QPoint(int(std::floor(a)) - reach, area.top()),
                              QPoint(int(std::ceil(b)) + reach, area.bottom())) &
                        area;
        if (r.isEmpty()) continue;
        painter->save();
        painter->setClipRect(r);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(r, Qt::transparent);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setBrush(Qt::NoBrush);
        painter->setAntialiasing(smooth);
        // Every segment whose stroke reaches into the band, so the band comes out whole.
        double lo = xAxis->pixelToCoord(r.left() - reach);
        double hi = xAxis->pixelToCoord(r.right() + 1 + reach);
        if (lo > hi) std::swap(lo, hi);
        for (int g = 0; g < graphCount(); ++g) {
            QCPGraph* gr = graph(g);
            if (!gr->realVisibility()) continue;
            const auto data = gr->data();
            painter->setPen(gr->pen());
            // A point without a value breaks the line, as the graph draws it.
            QPolygonF line;
            auto stroke = [&] {
                if (line.size() >= 2) painter->drawPolyline(line);
                line.clear();
            };
            for (auto it = data->findBegin(lo), end = data->findEnd(hi); it != end; ++it) {
                if (std::isnan(it->value))
                    stroke();
                else
                    line << QPointF(xAxis->coordToPixel(it->key), yAxis->coordToPixel(it->value));
            }
            stroke();
        }
        painter->restore();
        dirty.push_back(r);
    }
    painter.reset();
    buffer.donePainting();
    // Painted with the window's next paint, together with the read-outs that changed in the
    // same tick.
    for (const QRect& r : dirty) update(r);
    return true;
}

} // namespace tamrix
