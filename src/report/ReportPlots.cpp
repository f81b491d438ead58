// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportPlots.h"

#include <QCoreApplication>
#include <qcustomplot.h>

namespace tamrix {

namespace {

// Draws one of three plots of a run with a QCustomPlot that is built, scaled and dropped within a
// single call. Curves are added as graphs, while bands, straight lines and outage shading are
// items. The axis ranges are worked out after that from the graphs alone, so whatever is an item
// and must stay in view has to be added to the range by hand. Times arrive in seconds and are
// plotted in minutes. The finished plot is rendered as vectors through the caller's painter, whose
// state is put back afterwards.
const QColor SensorColours[ReadingRow::Sensors] = {
    QColor(0x1f, 0x4e, 0x9c), QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x8e, 0x3b),
    QColor(0x8e, 0x44, 0xad), QColor(0xd3, 0x7a, 0x00), QColor(0x16, 0x8a, 0x8a)};
// The longest step in seconds that a curve still bridges; a step of exactly this length is joined,
// since the test is strict.
constexpr double GapSeconds = 2.0;
const QColor Ink(0x20, 0x20, 0x20);
const QColor Reference(0x80, 0x80, 0x80);

QFont plotFont(double points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    // No "fi" ligature, which a reader of the PDF would copy as one odd character.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void styleAxis(QCPAxis* a, const QString& label) {
    a->setLabel(label);
    a->setLabelFont(plotFont(7.5));
    a->setTickLabelFont(plotFont(6.5));
    a->setBasePen(QPen(Ink, 0.6));
    a->setTickPen(QPen(Ink, 0.6));
    a->setSubTickPen(QPen(Ink, 0.4));
    a->setLabelColor(Ink);
    a->setTickLabelColor(Ink);
    a->grid()->setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 0.4, Qt::DotLine));
}

// Adds one curve of `value` over time. A row without a value is skipped and does not move `last`,
// so a long spell of such rows breaks the line just as missing rows do.
QCPGraph* addGraph(QCustomPlot& plot, const std::vector<ReadingRow>& rows,
                   const std::function<std::optional<double>(const ReadingRow&)>& value,
                   const QPen& pen, const QString& name) {
    QVector<double> x, y;
    x.reserve(qsizetype(rows.size()));
    y.reserve(qsizetype(rows.size()));
    std::optional<double> last;
    for (const ReadingRow& r : rows) {
        const auto v = value(r);
        if (!v) continue;
        // No line across a spell without readings (the link was lost).
        if (last && r.elapsed - *last > GapSeconds) {
            // The break sits midway between the two readings: the mean of the two times, divided
            // by 60, is their sum over 120. With readings at 60 s and 180 s it falls at 240 / 120
            // = 2 min, between 1 and 3. QCustomPlot ends a line at a NaN and starts it anew after
            // it.
            x.push_back((*last + r.elapsed) / 120.0);
            y.push_back(qQNaN());
        }
        last = r.elapsed;
        x.push_back(r.elapsed / 60.0);
        y.push_back(*v);
    }
    QCPGraph* g = plot.addGraph();
    // `true` promises QCustomPlot that the times are already in ascending order and skips its
    // sort. The rows must therefore come in order of elapsed time; the midpoints above keep that
    // order.
    g->setData(x, y, true);
    g->setPen(pen);
    g->setName(name);
    g->setAdaptiveSampling(true);
    return g;
}

// A band across the plot from y0 to y1, or over the x span [x0, x1] at full height.
QCPItemRect* band(QCustomPlot& plot, const QColor& fill) {
    // The plot takes ownership of the item, so the bare `new` needs no delete. On the "grid" layer
    // the band lies beneath the curves. The corners are in data coordinates until the caller
    // changes their type.
    auto* r = new QCPItemRect(&plot);
    r->setPen(Qt::NoPen);
    r->setBrush(fill);
    r->setLayer(QStringLiteral("grid"));
    return r;
}

void horizontalLine(QCustomPlot& plot, double y, const QPen& pen) {
    auto* l = new QCPItemStraightLine(&plot);
    // A straight line item runs on without end through its two points, so 0 and 1 only give it a
    // level direction and need not match the time range.
    l->point1->setCoords(0, y);
    l->point2->setCoords(1, y);
    l->setPen(pen);
}

// The spans the link was lost, shaded on every plot.
void shadeOutages(QCustomPlot& plot, const std::vector<RunEvent>& events, double end) {
    const QString lost = eventKindText(EventKind::LinkLost);
    const QString back = eventKindText(EventKind::LinkBack);
    // A second loss during an outage keeps the first start, and a return without a loss before it
    // is ignored.
    bool lostNow = false;
    double from = 0;
    auto shade = [&](double a, double b) {
        QCPItemRect* r = band(plot, QColor(0xe6, 0xe6, 0xe6));
        // As a ratio of the axis rectangle, y runs from 0 at the top to 1 at the bottom. The
        // shading thus fills the full height although the value range is set only later; x stays
        // in minutes.
        r->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        r->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        r->topLeft->setCoords(a / 60.0, 0);
        r->bottomRight->setCoords(b / 60.0, 1);
    };
    for (const RunEvent& e : events) {
        if (e.kind == lost && !lostNow) {
            lostNow = true;
            from = e.elapsed;
        } else if (e.kind == back && lostNow) {
            shade(from, e.elapsed);
            lostNow = false;
        }
    }
    // An outage with no return is shaded up to the end of the run.
    if (lostNow) shade(from, end);
}

} // namespace

void drawReportPlot(QCPPainter& painter, const QRectF& area, ReportPlot which,
                    const ReportData& data, const RunOutcome& outcome) {
    // The plot owns the graphs and items added below and frees them when this call returns.
    QCustomPlot plot;
    plot.setBackground(Qt::white);
    plot.setNoAntialiasingOnDrag(false);
    plot.setPlottingHints(QCP::phCacheLabels);
    styleAxis(plot.xAxis, QCoreApplication::translate("ReportPlots", "Time (min)"));
    plot.legend->setFont(plotFont(6.5));
    plot.legend->setBorderPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.4));
    plot.legend->setIconSize(14, 6);
    plot.legend->setRowSpacing(-2);

    const auto& rows = data.readings;
    const QString refName = data.reference
                                ? QCoreApplication::translate("ReportPlots", "Run %1 (reference)")
                                      .arg(data.reference->id)
                                : QString();
    switch (which) {
    case ReportPlot::AverageRate: {
        styleAxis(plot.yAxis, QCoreApplication::translate("ReportPlots", "Average rate (Å/s)"));
        if (outcome.rateMean) {
            // Without a standard deviation the band has no height and only the mean line shows.
            // With a mean of 5.0 and a deviation of 0.2 it spans 4.8 to 5.2.
            const double m = *outcome.rateMean, sd = outcome.rateStdDev.value_or(0);
            QCPItemRect* b = band(plot, QColor(0x1f, 0x4e, 0x9c, 0x30));
            // Only x becomes a ratio, 0 to 1 across the plot, so the band keeps the full width
            // whatever time range is set below; y remains a rate.
            b->topLeft->setTypeX(QCPItemPosition::ptAxisRectRatio);
            b->bottomRight->setTypeX(QCPItemPosition::ptAxisRectRatio);
            b->topLeft->setCoords(0, m + sd);
            b->bottomRight->setCoords(1, m - sd);
            horizontalLine(plot, m, QPen(SensorColours[0], 0.6, Qt::DashLine));
        }
        // The reference goes in before the run's own curve, because graphs on one layer are drawn
        // in the order they were added and the run should lie on top.
        if (data.reference)
            addGraph(
                plot, data.referenceReadings,
                [](const ReadingRow& r) { return std::optional(r.avgRate); },
                QPen(Reference, 0.6, Qt::DashLine), refName);
        addGraph(
            plot, rows, [](const ReadingRow& r) { return std::optional(r.avgRate); },
            QPen(SensorColours[0], 0.7),
            QCoreApplication::translate("ReportPlots", "Average rate"));
        if (outcome.rateMean) {
            // The band's entry in the legend, drawn as an empty graph of its look.
            QCPGraph* g = plot.addGraph();
            g->setPen(QPen(SensorColours[0], 0.6, Qt::DashLine));
            g->setBrush(QColor(0x1f, 0x4e, 0x9c, 0x30));
            g->setName(QCoreApplication::translate("ReportPlots",
                                                   "Mean ± s.d. while the shutter was open"));
        }
        break;
    }
    case ReportPlot::AverageThickness: {
        styleAxis(plot.yAxis, QCoreApplication::translate("ReportPlots", "Average thickness (kÅ)"));
        if (data.reference)
            addGraph(
                plot, data.referenceReadings, [](const ReadingRow& r) { return r.avgThick; },
                QPen(Reference, 0.6, Qt::DashLine), refName);
        addGraph(
            plot, rows, [](const ReadingRow& r) { return r.avgThick; }, QPen(SensorColours[0], 0.7),
            QCoreApplication::translate("ReportPlots", "Average thickness"));
        if (outcome.targetThickness > 0) {
            horizontalLine(plot, outcome.targetThickness,
                           QPen(SensorColours[1], 0.7, Qt::DashLine));
            // The target line is an item and gets no legend entry of its own. This graph without
            // data supplies one, and the range search below passes over it.
            QCPGraph* g = plot.addGraph();
            g->setPen(QPen(SensorColours[1], 0.7, Qt::DashLine));
            g->setName(QCoreApplication::translate("ReportPlots", "Final thickness of the film"));
        }
        break;
    }
    case ReportPlot::SensorRates:
        styleAxis(plot.yAxis, QCoreApplication::translate("ReportPlots", "Sensor rate (Å/s)"));
        // The clamp keeps `j` within both the colours and the rates of a row, whatever sensor
        // count was stored. A count of 0 adds no graph, which also hides the legend.
        for (int j = 0; j < std::clamp(data.run.sensorCount, 0, ReadingRow::Sensors); ++j)
            addGraph(
                plot, rows, [j](const ReadingRow& r) { return r.rate[size_t(j)]; },
                QPen(SensorColours[j], 0.6),
                QCoreApplication::translate("ReportPlots", "Sensor %1").arg(j + 1));
        break;
    }
    shadeOutages(plot, data.events, outcome.duration);

    bool found = false;
    // At least one second wide, so that a run of no duration still gives the axis a usable range.
    QCPRange x(0, std::max(outcome.duration / 60.0, 1.0 / 60.0)), y;
    for (int i = 0; i < plot.graphCount(); ++i) {
        bool ok = false;
        const QCPRange r = plot.graph(i)->getValueRange(ok);
        if (!ok) continue;
        // The first graph with data replaces the empty start range instead of being merged with
        // it, which would pull 0 into every plot.
        y = found ? QCPRange(std::min(y.lower, r.lower), std::max(y.upper, r.upper)) : r;
        found = true;
        const QCPRange k = plot.graph(i)->getKeyRange(ok);
        // A reference run that lasted longer than this one widens the time axis, so its curve is
        // not cut off.
        if (ok) x.expand(k);
    }
    // The target line is no graph, so its level is added here. Curves from 0 to 0.8 with a target
    // of 1.0 give 0 to 1.0; with no data the range is 0 to the target.
    if (which == ReportPlot::AverageThickness && outcome.targetThickness > 0)
        y = found ? QCPRange(std::min(y.lower, outcome.targetThickness),
                             std::max(y.upper, outcome.targetThickness))
                  : QCPRange(0, outcome.targetThickness);
    if (!found && which != ReportPlot::AverageThickness) y = QCPRange(0, 1);
    // 8 % of the span on either side, so 0 to 1 becomes -0.08 to 1.08. The lower limit of 0.001
    // keeps a constant curve from giving a range of no height.
    const double pad = std::max((y.upper - y.lower) * 0.08, 1e-3);
    plot.xAxis->setRange(x);
    plot.yAxis->setRange(y.lower - pad, y.upper + pad);
    plot.legend->setVisible(plot.graphCount() > 0);
    // Where the curves seldom go: below a rate, above a growing thickness.
    plot.axisRect()->insetLayout()->setInsetAlignment(0, which == ReportPlot::AverageThickness
                                                             ? Qt::AlignTop | Qt::AlignLeft
                                                             : Qt::AlignBottom | Qt::AlignRight);

    painter.save();
    // `toPainter` draws from the painter's origin and takes only a size, so the origin is moved to
    // the area's corner first and restored below for whatever the caller draws next.
    painter.translate(area.topLeft());
    plot.toPainter(&painter, int(area.width()), int(area.height()));
    painter.restore();
}

} // namespace tamrix
