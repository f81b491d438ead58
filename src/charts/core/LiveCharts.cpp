// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/LiveCharts.h"

#include "charts/core/ChartModel.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "monitor/core/History.h"
#include "support/NumberText.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tamrix {

using enum ChartAxisId;

namespace {

// Feeds four charts from the history ring. UpdateGraph works out which slots lie between
// m_PlotIndex and HistIndex, and PlotData turns them into points: it makes room through
// GraphRollover, stores the values, shows them and scrolls the X window last. The charts are
// filled and trimmed together under the same point numbers, so chart 1 answers for all of them
// when the last point, the capacity or the right edge is checked.
double clip(double v, float lo, float hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
}

} // namespace

LiveCharts::LiveCharts(const PlotSources& sources, const std::array<ChartModel*, Count>& charts,
                       const QString& programFolder)
    : m_src(sources), m_charts(charts), m_folder(programFolder) {
    createGraphs();
}

LiveCharts::~LiveCharts() = default;

// Replaces the wrappers that exist, so a cGraph reference taken before SetupGraphs must not be
// used after it.
void LiveCharts::createGraphs() {
    for (int k = 1; k <= Count; ++k)
        m_graphs[size_t(k - 1)] =
            std::make_unique<cGraph>(graphKind(k), *m_charts[size_t(k - 1)], m_folder);
}

cGraph& LiveCharts::Graphs(int position) {
    if (position < 1 || position > Count) throw std::out_of_range("Graphs position");
    return *m_graphs[size_t(position - 1)];
}

int LiveCharts::shownPosition() const {
    if (m_Graph >= 1 && m_Graph <= Count) return m_Graph;
    for (int k = 1; k <= Count; ++k)
        if (m_charts[size_t(k - 1)]->shown()) return k;
    return 1;
}

void LiveCharts::SetupGraphs() {
    createGraphs();
    const ChartModel::Placement p = chart(1).placement();
    for (int k = 1; k <= Count; ++k) {
        cGraph& w = Graphs(k);
        w.setGraphTop(float(p.Top));
        w.setGraphLeft(float(p.Left));
        w.setGraphHeight(float(p.Height));
        w.setGraphWidth(float(p.Width));
    }
    for (int k = 1; k <= Count; ++k) {
        cGraph& w = Graphs(k);
        w.Init();
        const ChartModel& c = w.chart();
        w.setXwide(float(c.axis(X).Max));
        w.setXMin(float(c.axis(X).Min));
        w.setYMax(float(c.axis(Y).Max));
        w.setYMin(float(c.axis(Y).Min));
    }
    m_PlotIndex = 1;
}

// HistIndex is the slot the next sample goes to, so the mark lands on the first sample after the
// gap. Further calls before that sample set the same bit and add no second break.
void LiveCharts::readingsMissed() {
    m_gapBefore.set(size_t(m_src.history.HistIndex));
}

// Clears the marks still waiting for their sample as well as the spans already handed to the
// charts.
void LiveCharts::clearOutages() {
    m_gapBefore.reset();
    for (int k = 1; k <= Count; ++k) chart(k).clearOutages();
}

void LiveCharts::InitGraph() {
    clearOutages();
    for (int k = 1; k <= Count; ++k) Graphs(k).Init();
    const double s = m_src.films[m_src.activeFilm()].SensorAvg;
    if (s != m_ChartSensors) {
        m_ChartSensors = toInt16(s);
        for (int k = 1; k <= History::Sensors; ++k) {
            // Sensor k is bit k - 1: a selection of 5 shows sensors 1 and 3 and hides the others.
            const qint16 code = m_ChartSensors & (1 << (k - 1)) ? ChartModel::SeriesShown
                                                                : ChartModel::SeriesHidden;
            chart(2).setDisplay(k, code);
            chart(4).setDisplay(k, code);
        }
    }
    const History& h = m_src.history;
    // Once wrapped, plotting starts one slot past HistIndex, since equal indexes mean nothing new
    // to UpdateGraph. With HistIndex 40 it plots 41 up to the last slot, then HistStart to 39.
    if (h.HistWrapped)
        m_PlotIndex = h.HistIndex == History::Slots ? h.HistStart : qint16(h.HistIndex + 1);
    else
        m_PlotIndex = h.HistStart;
    UpdateGraph();
}

void LiveCharts::UpdateGraph() {
    // PlotData clips to the wrappers' limits, so these are first brought in line with the chart
    // axes.
    for (int k = 1; k <= Count; ++k) {
        cGraph& w = Graphs(k);
        w.setYMax(float(w.chart().axis(Y).Max));
        w.setYMin(float(w.chart().axis(Y).Min));
    }
    const History& h = m_src.history;
    if (h.HistIndex == m_PlotIndex) return;
    if (h.HistIndex > m_PlotIndex) {
        // The slot at HistIndex itself is left out: from 12 to 15, slots 12, 13 and 14 are
        // plotted.
        PlotData(qint16(h.HistIndex - m_PlotIndex), m_PlotIndex);
    } else {
        // The ring wrapped since the last plot: the rest of it, then its start.
        PlotData(qint16(History::Slots + 1 - m_PlotIndex), m_PlotIndex);
        if (h.HistIndex > h.HistStart) PlotData(qint16(h.HistIndex - h.HistStart), h.HistStart);
    }
    m_PlotIndex = h.HistIndex;
}

void LiveCharts::PlotData(qint16 count, qint16 start) {
    if (count <= 0) return;
    int breaks = 0; // a point of its own before each sample that follows missing readings
    for (int j = start; j < start + count; ++j) breaks += m_gapBefore.test(size_t(j)) ? 1 : 0;
    // An upper bound: a marked sample that becomes the very first point gets no break before it.
    const int points = count + breaks;
    ChartModel& c1 = chart(1);
    int n = c1.lastShown(1);
    // True just when the new points do not fit: at capacity 500, one more fits after 499 points
    // but not after 500. A rollover renumbers the points, so n is read again.
    if (n + points - 1 >= c1.capacity(1)) {
        GraphRollover();
        n = c1.lastShown(1);
    }
    // Still no room when several samples come at once into a chart whose points are all in
    // the window: the store grows rather than lose a visible point.
    if (n + points > c1.capacity(1))
        for (int k = 1; k <= Count; ++k) chart(k).setCapacity(1, n + points);

    const History& h = m_src.history;
    const cGraph &w1 = Graphs(1), &w2 = Graphs(2), &w3 = Graphs(3), &w4 = Graphs(4);
    ChartModel &c2 = chart(2), &c3 = chart(3), &c4 = chart(4);
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    int i = n;
    for (int j = start; j < start + count; ++j) {
        const auto& avg = h.AvgHistory[size_t(j)];
        const auto& chan = h.ChanHistory[size_t(j)];
        if (m_gapBefore.test(size_t(j))) {
            // Cleared even if no point precedes it, because the ring reuses the slot and a stale
            // mark would break the line at a later sample.
            m_gapBefore.reset(size_t(j));
            if (i > 0) {
                // No value where no reading came: the line stops at the last reading before
                // and starts again at this one, the time between shaded.
                const double from = c1.xValue(i);
                ++i;
                for (int k = 1; k <= Count; ++k) {
                    ChartModel& c = chart(k);
                    c.setXValue(i, from);
                    for (int s = 1; s <= c.seriesCount(); ++s) c.setYValue(s, i, none);
                    c.addOutage(from, avg[0]);
                }
            }
        }
        ++i;
        c1.setXValue(i, avg[0]);
        c1.setYValue(1, i, clip(avg[1], w1.YMin(), w1.YMax()));
        c2.setXValue(i, chan[0]);
        for (int s = 1; s <= History::Sensors; ++s)
            c2.setYValue(s, i, clip(chan[size_t(s)], w2.YMin(), w2.YMax()));
        c3.setXValue(i, avg[0]);
        c3.setYValue(1, i, clip(avg[2], w3.YMin(), w3.YMax()));
        c4.setXValue(i, chan[0]);
        for (int s = 1; s <= History::Sensors; ++s)
            c4.setYValue(s, i, clip(m_src.readings.Thick[s], w4.YMin(), w4.YMax()));
    }
    // The values were stored past the last shown point and become visible only here; i - n
    // includes the breaks actually made.
    for (int k = 1; k <= Count; ++k) chart(k).append(1, i - n);

    const double t = h.AvgHistory[size_t(start + count - 1)][0];
    if (t >= c1.axis(X).Max) {
        for (int k = 1; k <= Count; ++k) {
            cGraph& w = Graphs(k);
            // Puts the new sample at three quarters of the window: with width 300 and t = 300 the
            // minimum becomes 75. The minimum goes first because setXwide places the maximum
            // relative to it.
            w.setXMin(float(roundHalfEven(t - 0.75 * double(w.Xwide()), 0)));
            w.setXwide(w.Xwide());
        }
    }
}

void LiveCharts::GraphRollover() {
    const ChartModel& c1 = chart(1);
    const int L = c1.lastShown(1);
    int keep = 1;
    if (L - 1 > 1) {
        const double xmin = Graphs(1).XMin();
        // Counts back from the newest point while points are in the window. Point 1 is never
        // counted, so with two or more points at least one is dropped. For X values 1..500 and a
        // minimum of 75, 426 are kept and 74 dropped.
        for (int i = L - 1; i > 1 && c1.xValue(i) >= xmin; --i) ++keep;
    }
    const int drop = L - keep;
    if (drop < 1) return;
    for (int k = 1; k <= Count; ++k) {
        ChartModel& c = chart(k);
        // The batch keeps the chart from redrawing with points moved but the old last point still
        // set.
        c.setBatch(true);
        c.movePoints(drop + 1, L);
        c.setLastShown(1, keep);
        // Needs the move done: point 1 is now the oldest one kept.
        c.dropOutagesBefore(c.xValue(1));
        c.setBatch(false);
    }
}

void LiveCharts::ReInitAll() {
    clearOutages();
    for (int k = 1; k <= Count; ++k) Graphs(k).ReInit();
}

// A number outside 1..4 is stored but leaves visibility as it is, so shownPosition then reports
// the chart still shown.
void LiveCharts::setGraph(qint16 g) {
    m_Graph = g;
    if (g < 1 || g > Count) return;
    for (int k = 1; k <= Count; ++k) m_charts[size_t(k - 1)]->setShown(k == g);
}

} // namespace tamrix
