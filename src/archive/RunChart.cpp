// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/RunChart.h"
#include "archive/EventMarks.h"
#include "support/widgets/PlotPalette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace tamrix {

namespace {

// Spans over the plot's whole height whatever its value range.
QCPItemRect* span(QCustomPlot* plot, double from, double to, const QString& layer) {
    // Each span belongs to the plot, which deletes it with itself or in removeItem. It has no
    // brush yet, so it stays invisible until applyPalette or the caller gives it one.
    auto* r = new QCPItemRect(plot);
    r->setLayer(layer);
    r->setClipToAxisRect(true);
    r->setSelectable(false);
    // x is in plot coordinates, so the span moves with the readings on zoom and pan. y is a share
    // of the axis rect, 0 at the top and 1 at the bottom, which keeps the full height when the
    // value range changes.
    for (QCPItemPosition* p : {r->topLeft, r->bottomRight}) {
        p->setTypeX(QCPItemPosition::ptPlotCoords);
        p->setTypeY(QCPItemPosition::ptAxisRectRatio);
    }
    r->topLeft->setCoords(from, 0);
    r->bottomRight->setCoords(to, 1);
    r->setPen(Qt::NoPen);
    return r;
}

QString number(double v) {
    return QString::number(v, 'f', 3);
}

} // namespace

QColor RunChart::lineColour(int index, bool dark) {
    // Told apart also by most who see colours differently.
    static const QRgb light[] = {0x0072b2, 0xd55e00, 0x009e73, 0xcc79a7,
                                 0x56b4e9, 0xe69f00, 0x7f3c8d, 0x555555};
    static const QRgb onDark[] = {0x56b4e9, 0xff8c42, 0x2ecc9a, 0xf0a0d0,
                                  0x9fd8ff, 0xf0e442, 0xc39bd3, 0xdddddd};
    // The second modulo brings negative indexes into 0 to 7 as well: 9 gives 1, and -1 gives -1,
    // then 7, and so the last colour.
    const int k = ((index % 8) + 8) % 8;
    return QColor(dark ? onDark[k] : light[k]);
}

// m_marks is built from m_plot, so m_plot has to stay declared before it in the class; members are
// initialised in the order of their declaration, not of this list.
RunChart::RunChart(const QString& title, QWidget* parent)
    : QWidget(parent), m_plot(new QCustomPlot(this)), m_cursor(new QLabel(this)),
      m_marks(new EventMarks(m_plot)) {
    setFocusPolicy(Qt::StrongFocus);
    m_plot->setObjectName(QStringLiteral("plot"));
    m_cursor->setObjectName(QStringLiteral("lblCursor"));
    m_cursor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_cursor);
    m_plot->setMinimumHeight(140);
    // The axis rect sits in row 0 of a new plot. The inserted row pushes it down to row 1 and
    // leaves the cell at 0, 0 free for the title.
    m_plot->plotLayout()->insertRow(0);
    auto* header = new QCPTextElement(m_plot, title);
    // applyPalette finds the title by this name to recolour it.
    header->setObjectName(QStringLiteral("header"));
    m_plot->plotLayout()->addElement(0, 0, header);
    m_plot->xAxis->setLabel(tr("s"));
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // Drag and wheel act on the time axis alone; the value range stays as rescale set it.
    m_plot->axisRect()->setRangeDrag(Qt::Horizontal);
    m_plot->axisRect()->setRangeZoom(Qt::Horizontal);
    // The layer has to exist before the first span() names it below. It lies under the grid, so
    // grid lines and curves are drawn over the shading.
    m_plot->addLayer(QStringLiteral("shade"), m_plot->layer(QStringLiteral("grid")),
                     QCustomPlot::limBelow);
    m_plot->setNoAntialiasingOnDrag(true);
    m_plot->legend->setVisible(false);
    m_plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    m_selectionItem = span(m_plot, 0, 0, QStringLiteral("shade"));
    m_selectionItem->setVisible(false);
    connect(m_plot, &QCustomPlot::mousePress, this, &RunChart::onPress);
    connect(m_plot, &QCustomPlot::mouseMove, this, &RunChart::onMove);
    connect(m_plot, &QCustomPlot::mouseRelease, this, &RunChart::onRelease);
    // This fires for a change from any cause, be it mouse, keys, rescale or setTimeRange. A
    // receiver that sets the range of other charts in turn has to break the circle itself, as
    // RunView::alignTimeAxes does.
    connect(m_plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [this](const QCPRange& r) { emit timeRangeChanged(r.lower, r.upper); });
    // Comes last because it uses the title, the marks and m_selectionItem made above.
    applyPalette();
}

bool RunChart::dark() const {
    return palette().color(QPalette::Base).lightness() < 128;
}

// The one place that gives pens and brushes to curves and shading. Whatever creates graphs or
// outage items calls it afterwards, or they would keep default looks; a palette change runs it
// again over what is there.
void RunChart::applyPalette() {
    const QColor bg = palette().color(QPalette::Base);
    const QColor fg = palette().color(QPalette::Text);
    paintPlotAxes(*m_plot, bg, fg);
    for (QCPAxis* a : m_plot->axisRect()->axes()) {
        a->grid()->setPen(QPen(blend(bg, fg, 0.15), 0));
        a->grid()->setZeroLinePen(Qt::NoPen);
    }
    if (auto* header = m_plot->findChild<QCPTextElement*>(QStringLiteral("header")))
        header->setTextColor(fg);
    m_plot->legend->setBrush(QColor(bg.red(), bg.green(), bg.blue(), 220));
    m_plot->legend->setBorderPen(QPen(blend(bg, fg, 0.3)));
    m_plot->legend->setTextColor(fg);
    for (QCPItemRect* r : m_outageItems) r->setBrush(blend(bg, fg, 0.12));
    QColor sel = palette().color(QPalette::Highlight);
    sel.setAlpha(60);
    m_selectionItem->setBrush(sel);
    // Graph k draws m_lines[k], since setLines adds one graph for each line in the same order. The
    // second bound protects m_lines should the plot hold more graphs than that.
    for (int k = 0; k < m_plot->graphCount() && k < int(m_lines.size()); ++k) {
        QPen pen(lineColour(m_lines[size_t(k)].colour, dark()), 1);
        if (m_lines[size_t(k)].dashed) pen.setStyle(Qt::DashLine);
        m_plot->graph(k)->setPen(pen);
    }
    const QColor mark = blend(bg, fg, 0.45);
    m_marks->setColours(mark, fg, bg);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void RunChart::setLines(const std::vector<Line>& lines, const QString& unit) {
    // Stored before applyPalette runs, which takes colour and dash from m_lines rather than from
    // the argument.
    m_lines = lines;
    m_plot->clearGraphs();
    for (const Line& l : lines) {
        QCPGraph* g = m_plot->addGraph();
        g->setName(l.name);
        // The true promises that the times ascend already, so the plot does not sort them. Times
        // out of order would upset drawing and the binary search in valuesAt.
        g->setData(l.curve.t, l.curve.v, true);
        g->setAdaptiveSampling(true);
    }
    m_plot->yAxis->setLabel(unit);
    applyPalette();
    // New lines drop any zoom the user had.
    rescale();
}

void RunChart::setOutages(const std::vector<std::pair<double, double>>& spans) {
    // removeItem deletes the item, so the pointers in m_outageItems are dead from here until the
    // vector is cleared.
    for (QCPItemRect* r : m_outageItems) m_plot->removeItem(r);
    m_outageItems.clear();
    for (const auto& [from, to] : spans) m_outageItems.push_back(span(m_plot, from, to, "shade"));
    applyPalette();
}

void RunChart::setEvents(const std::vector<RunEvent>& events) {
    m_marks->setEvents(events);
    applyPalette();
    // Events can lie outside the time the curves cover, so the range is worked out again.
    rescale();
}

void RunChart::setLegendVisible(bool visible) {
    m_plot->legend->setVisible(visible);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

// Shows the range without emitting rangeSelected, which comes from onRelease alone. An owner can
// therefore answer that signal by calling this on several charts without starting a loop. The
// range is kept as given, so the caller puts the smaller time first.
void RunChart::setSelection(std::optional<std::pair<double, double>> range) {
    m_selection = range;
    m_selectionItem->setVisible(range.has_value());
    if (range) {
        m_selectionItem->topLeft->setCoords(range->first, 0);
        m_selectionItem->bottomRight->setCoords(range->second, 1);
    }
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void RunChart::rescale() {
    bool found = false;
    QCPRange keys, values;
    for (int k = 0; k < m_plot->graphCount(); ++k) {
        bool ok = false;
        const QCPRange kr = m_plot->graph(k)->getKeyRange(ok);
        if (!ok) continue;
        const QCPRange vr = m_plot->graph(k)->getValueRange(ok);
        // The first graph with data sets the range instead of widening a default one. Starting
        // from 0 to 0 would pull zero into the chart: values of 5 to 7 would be shown from 0 to 7.
        keys =
            found ? QCPRange(std::min(keys.lower, kr.lower), std::max(keys.upper, kr.upper)) : kr;
        values = found
                     ? QCPRange(std::min(values.lower, vr.lower), std::max(values.upper, vr.upper))
                     : vr;
        found = true;
    }
    // With no data at all, both axes show 0 to 1; events, if there are any, then replace the time
    // range.
    if (!found) keys = values = QCPRange(0, 1);
    // Events after the last reading (or in a run without any) are part of the run too.
    if (const auto events = m_marks->span()) {
        // Readings over 0 to 100 s with events from 5 to 120 s give 0 to 120 s.
        keys = found ? QCPRange(std::min(keys.lower, events->first),
                                std::max(keys.upper, events->second))
                     : QCPRange(events->first, events->second);
    }
    // An axis needs a width. A single reading at 12 s is shown from 11 to 13 s.
    if (keys.size() <= 0) keys = QCPRange(keys.lower - 1, keys.upper + 1);
    // Values of 0 to 10 are shown from -0.5 to 10.5, and a flat line at 2 from 1.5 to 2.5.
    const double pad = values.size() > 0 ? values.size() * 0.05 : 0.5;
    m_plot->xAxis->setRange(keys);
    m_plot->yAxis->setRange(values.lower - pad, values.upper + pad);
    // Queued replots merge, so setLines, setOutages and setEvents called in a row cost one
    // drawing.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void RunChart::setTimeRange(double lower, double upper) {
    if (m_plot->xAxis->range() == QCPRange(lower, upper)) return;
    m_plot->xAxis->setRange(lower, upper);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

std::pair<double, double> RunChart::timeRange() const {
    return {m_plot->xAxis->range().lower, m_plot->xAxis->range().upper};
}

void RunChart::replotNow() {
    m_plot->replot(QCustomPlot::rpImmediateRefresh);
}

QString RunChart::valuesAt(double t) const {
    QStringList parts{tr("%1 s").arg(QString::number(t, 'f', 2))};
    for (int k = 0; k < m_plot->graphCount(); ++k) {
        const QSharedPointer<QCPGraphDataContainer> data = m_plot->graph(k)->data();
        // An empty container has no point to read, and the search below would return its end. Such
        // a line is left out of the text.
        if (data->isEmpty()) continue;
        // findBegin with true gives the last point before t, or the first point when none is
        // earlier. The nearer of it and its successor wins: with points at 10 and 12 s, 11.5 reads
        // the one at 12, while a tie at 11 keeps the one at 10. Nothing is interpolated.
        auto it = data->findBegin(t, true);
        auto next = it + 1;
        if (next != data->constEnd() && std::abs(next->key - t) < std::abs(it->key - t)) it = next;
        parts << QStringLiteral("%1 %2").arg(m_plot->graph(k)->name(), number(it->value));
    }
    return parts.join(QStringLiteral("   "));
}

QString RunChart::cursorText() const {
    return m_cursor->text();
}

void RunChart::onPress(QMouseEvent* e) {
    const bool choosing = e->modifiers() & Qt::ShiftModifier && e->button() == Qt::LeftButton;
    // Panning is off while a range is chosen, or the same drag would also move the axis under the
    // pointer.
    m_plot->setInteraction(QCP::iRangeDrag, !choosing);
    if (choosing) {
        m_dragFrom = m_plot->xAxis->pixelToCoord(e->position().x());
        setSelection(std::pair{*m_dragFrom, *m_dragFrom});
    }
}

void RunChart::onMove(QMouseEvent* e) {
    const double t = m_plot->xAxis->pixelToCoord(e->position().x());
    m_cursor->setText(valuesAt(t));
    if (const QString tip = m_marks->toolTipAt(e->position()); !tip.isEmpty())
        QToolTip::showText(e->globalPosition().toPoint(), tip, m_plot);
    else
        QToolTip::hideText();
    // Ordering the ends lets the drag go either way: pressed at 30 and moved to 12 gives 12 to 30.
    // This just redraws the shading; rangeSelected waits for the release.
    if (m_dragFrom) setSelection(std::pair{std::min(*m_dragFrom, t), std::max(*m_dragFrom, t)});
}

void RunChart::onRelease(QMouseEvent* e) {
    m_plot->setInteraction(QCP::iRangeDrag, true);
    if (!m_dragFrom) return;
    const double t = m_plot->xAxis->pixelToCoord(e->position().x());
    const double from = std::min(*m_dragFrom, t), to = std::max(*m_dragFrom, t);
    // Cleared before the signal goes out, so whoever handles it finds the drag finished. A Shift
    // click without movement arrives here too, with both ends equal.
    m_dragFrom.reset();
    setSelection(std::pair{from, to});
    emit rangeSelected(from, to);
}

void RunChart::keyPressEvent(QKeyEvent* e) {
    QCPAxis* x = m_plot->xAxis;
    // An arrow key moves by a tenth of the visible range, so the step shrinks as the user zooms
    // in.
    const double step = x->range().size() * 0.1;
    switch (e->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with the equals key, so that key zooms in without Shift too.
    case Qt::Key_Equal: x->scaleRange(0.8, x->range().center()); break;
    // 1.25 is the inverse of 0.8, so minus undoes plus: 100 s becomes 80 s and then 100 s again.
    case Qt::Key_Minus: x->scaleRange(1.25, x->range().center()); break;
    case Qt::Key_Left: x->moveRange(-step); break;
    case Qt::Key_Right: x->moveRange(step); break;
    case Qt::Key_Home: rescale(); return;
    // Other keys go to the base class, which leaves them for the parent widget.
    default: QWidget::keyPressEvent(e); return;
    }
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void RunChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyPalette();
}

} // namespace tamrix
