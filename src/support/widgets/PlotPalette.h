// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPen>
#include <qcustomplot.h>

namespace tamrix {

// The colour `t` of the way from `a` to `b`.
inline QColor blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A plot on the window's base colour with its axes in the text colour, their lines dimmed, so
// that the charts read in a light and a dark palette alike. Header-only: only the charts and
// the run browser, which link QCustomPlot, include it.
inline void paintPlotAxes(QCustomPlot& plot, const QColor& bg, const QColor& fg) {
    plot.setBackground(bg);
    plot.axisRect()->setBackground(bg);
    for (QCPAxis* a : plot.axisRect()->axes()) {
        a->setBasePen(QPen(blend(bg, fg, 0.6)));
        a->setTickPen(QPen(fg));
        a->setSubTickPen(QPen(blend(bg, fg, 0.6)));
        a->setTickLabelColor(fg);
        a->setLabelColor(fg);
    }
}

} // namespace tamrix
