// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/EventMarks.h"
#include "archive/text/EventText.h"

#include <QFontMetricsF>
#include <algorithm>
#include <qcustomplot.h>

namespace tamrix {

namespace {

constexpr int MaxRows = 2;
constexpr double Gap = 4;     // between two names in a row
constexpr double Padding = 2; // inside a name's box, left and right

QFont labelFont(const QCustomPlot& plot) {
    QFont f = plot.font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    return f;
}

} // namespace

EventMarks::EventMarks(QCustomPlot* plot) : QObject(plot), m_plot(plot) {
    // The band above the plot is ours; the other margins follow the axes.
    plot->axisRect()->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msBottom);
    plot->axisRect()->setMargins(QMargins(0, 6, 0, 0));
    connect(plot, &QCustomPlot::afterLayout, this, &EventMarks::layout);
}

int EventMarks::rows() const {
    return std::min(int(m_marks.size()), MaxRows);
}

void EventMarks::setEvents(const std::vector<RunEvent>& events) {
    for (Mark& m : m_marks) {
        m_plot->removeItem(m.line);
        m_plot->removeItem(m.label);
    }
    m_marks.clear();
    std::vector<RunEvent> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RunEvent& a, const RunEvent& b) { return a.elapsed < b.elapsed; });
    const QFont font = labelFont(*m_plot);
    for (const RunEvent& e : sorted) {
        Mark m;
        m.t = e.elapsed;
        const QString kind = eventKindLabel(e.kind);
        const QString said = shownEventText(e);
        m.text = said.isEmpty() ? kind : kind + QStringLiteral(": ") + said;
        m.line = new QCPItemStraightLine(m_plot);
        m.line->setSelectable(false);
        m.line->point1->setCoords(e.elapsed, 0);
        m.line->point2->setCoords(e.elapsed, 1);
        m.label = new QCPItemText(m_plot);
        m.label->setSelectable(false);
        m.label->setClipToAxisRect(false);
        m.label->position->setType(QCPItemPosition::ptAbsolute);
        m.label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        m.label->setPadding(QMargins(int(Padding), 0, int(Padding), 0));
        m.label->setFont(font);
        m.label->setVisible(false);
        m_marks.push_back(std::move(m));
    }
    // Texts in another script may come in a taller fallback font.
    const QFontMetricsF fm(font);
    double h = fm.height();
    for (const Mark& m : m_marks)
        h = std::max(h, fm.boundingRect(QRectF(), Qt::TextDontClip, m.text).height());
    m_rowHeight = std::ceil(h) + 2;
    const int band = rows() == 0 ? 6 : int(rows() * m_rowHeight) + 3;
    m_plot->axisRect()->setMargins(QMargins(0, band, 0, 0));
}

void EventMarks::setColours(const QColor& line, const QColor& text, const QColor& back) {
    for (Mark& m : m_marks) {
        m.line->setPen(QPen(line, 1, Qt::DotLine));
        m.label->setColor(text);
        m.label->setPen(QPen(line, 0));
        m.label->setBrush(back);
    }
}

void EventMarks::layout() {
    if (m_marks.empty()) return;
    const QRect area = m_plot->axisRect()->rect();
    const QFont font = labelFont(*m_plot);
    const QFontMetricsF fm(font);
    const double rowH = m_rowHeight;
    const double left = area.left(), right = area.right() + 1;
    const double width = right - left;
    // Wide enough to say what happened; narrow enough to leave room for the next ones.
    const double suffixW = fm.horizontalAdvance(QStringLiteral(" +99"));
    const double minW =
        std::min(width, fm.horizontalAdvance(QStringLiteral("Www…")) + suffixW + 2 * Padding + 2);
    const double maxW = std::max(minW, std::min(width, width * 0.45));
    struct Placed {
        size_t mark;
        double x, w;
    };
    std::vector<Placed> placed;
    std::array<double, MaxRows> rowEnd;
    std::array<int, MaxRows> rowLast; // index into placed
    rowEnd.fill(-1e9);
    rowLast.fill(-1);
    const int nRows = rows();
    // Where each name starts and how wide it is, from the last back: a name ends before the one
    // two further on begins, which will share its row, so a long text does not crowd out the
    // events after it.
    const size_t n = m_marks.size();
    std::vector<double> xs(n), starts(n), widths(n);
    for (size_t k = n; k-- > 0;) {
        const double x = m_plot->xAxis->coordToPixel(m_marks[k].t);
        double w = std::clamp(fm.horizontalAdvance(m_marks[k].text) + 2 * Padding + 2, minW, maxW);
        if (k + 2 < n) w = std::min(w, std::max(minW, starts[k + 2] - x - Gap));
        xs[k] = x;
        widths[k] = w;
        // Right of its line; left of it where the plot ends first.
        starts[k] = x + w <= right ? x : std::max(left, x - w);
    }
    for (size_t k = 0; k < n; ++k) {
        Mark& m = m_marks[k];
        m.group.clear();
        m.label->setVisible(false);
        const double x = xs[k], w = widths[k], at = starts[k];
        if (x < left - 0.5 || x > right + 0.5) continue;
        int row = -1;
        for (int r = 0; r < nRows && row < 0; ++r)
            if (at >= rowEnd[size_t(r)] + Gap) row = r;
        if (row >= 0) {
            rowEnd[size_t(row)] = at + w;
            rowLast[size_t(row)] = int(placed.size());
            placed.push_back({k, at, w});
            m.group = {k};
            // Row 0 sits on the plot; further rows above it.
            m.label->position->setCoords(at, area.top() - 1 - (row + 1) * rowH);
            continue;
        }
        // No room: counted on the name that ends first.
        const int r =
            int(std::min_element(rowEnd.begin(), rowEnd.begin() + nRows) - rowEnd.begin());
        m_marks[placed[size_t(rowLast[size_t(r)])].mark].group.push_back(k);
    }
    for (const Placed& p : placed) {
        Mark& m = m_marks[p.mark];
        const double room = p.w - 2 * Padding - 2;
        const qsizetype more = qsizetype(m.group.size()) - 1;
        m.label->setText(more > 0 ? fm.elidedText(m.text, Qt::ElideRight, room - suffixW) +
                                        QStringLiteral(" +%1").arg(more)
                                  : fm.elidedText(m.text, Qt::ElideRight, room));
        m.label->setVisible(true);
    }
}

std::optional<std::pair<double, double>> EventMarks::span() const {
    if (m_marks.empty()) return std::nullopt;
    return std::pair{m_marks.front().t, m_marks.back().t};
}

std::vector<EventMarks::Label> EventMarks::labels() const {
    std::vector<Label> out;
    for (const Mark& m : m_marks) {
        if (!m.label->visible()) continue;
        Label l;
        l.shown = m.label->text();
        for (size_t k : m.group) l.events.emplace_back(m_marks[k].t, m_marks[k].text);
        l.rect = QRectF(m.label->topLeft->pixelPosition(), m.label->bottomRight->pixelPosition());
        out.push_back(std::move(l));
    }
    return out;
}

QString EventMarks::toolTipAt(const QPointF& pos) const {
    for (const Label& l : labels()) {
        if (!l.rect.contains(pos)) continue;
        QStringList lines;
        for (const auto& [t, text] : l.events)
            lines << tr("%1 s: %2").arg(QString::number(t, 'f', 1), text);
        return lines.join(QLatin1Char('\n'));
    }
    return {};
}

} // namespace tamrix
