// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/ChartModel.h"

#include "charts/core/ChartFiles.h"
#include "support/NumberText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tamrix {

// Holds a chart's points, settings and outage spans, and turns changes to them into calls of
// redraw. Setters compare old and new state where they can and pass flags to changed, which calls
// redraw at once or, during a batch, gathers the flags until setBatch(false). Points and series
// count from 1; the X values are shared, and each series has its own Y values, capacity and shown
// range. The series count is fixed here, at one or more, and both sets of settings are resized to
// it, so later code can index them by series.
ChartModel::ChartModel(const ChartSettings& initial)
    : m_initial(initial), m_settings(initial),
      m_series(std::max<size_t>(initial.Series.size(), 1)) {
    m_initial.Series.resize(m_series.size());
    m_settings.Series.resize(m_series.size());
}

// Batches do not nest: the first setBatch(false) ends the batch, however often it was started.
// redraw is then called even when no flags were gathered.
void ChartModel::setBatch(bool on) {
    const bool ending = m_batch && !on;
    m_batch = on;
    if (ending) {
        const int c = m_pending;
        m_pending = 0;
        redraw(c);
    }
}

void ChartModel::changed(int c) {
    m_pending |= c;
    if (m_batch) return;
    const int all = m_pending;
    // Cleared before the call, so that flags raised while redraw runs are not wiped afterwards.
    m_pending = 0;
    redraw(all);
}

// Series 1 stands for the whole chart here: with three series, 1 changes all three, 2 only the
// second. An unknown number does nothing.
template <class F> void ChartModel::eachSeries(int series, F f) {
    if (series == 1)
        for (Series& s : m_series) f(s);
    else if (validSeries(series))
        f(m_series[size_t(series - 1)]);
}

int ChartModel::capacity(int series) const {
    return validSeries(series) ? m_series[size_t(series - 1)].capacity : 0;
}

int ChartModel::firstShown(int series) const {
    return validSeries(series) ? m_series[size_t(series - 1)].first : 0;
}

int ChartModel::lastShown(int series) const {
    return validSeries(series) ? shownLast(m_series[size_t(series - 1)]) : 0;
}

qint16 ChartModel::display(int series) const {
    return validSeries(series) ? m_series[size_t(series - 1)].display : 0;
}

// Slot 0 is left unused, so 100 points need 101 entries. Storage only grows, so values survive a
// lower capacity, and the Y vectors get the length of m_x, on which yValue relies for its bounds
// check.
void ChartModel::ensureStorage(int points) {
    if (size_t(points) + 1 <= m_x.size()) return;
    m_x.resize(size_t(points) + 1, 0.0);
    for (Series& s : m_series) s.y.resize(m_x.size(), 0.0);
}

void ChartModel::setCapacity(int series, int points) {
    points = std::clamp(points, 0, MaxCapacity);
    // Storage has to grow before the capacity does, since setXValue and setYValue check a point
    // against the capacity only.
    ensureStorage(points);
    int c = 0;
    eachSeries(series, [&](Series& s) {
        const int before = shownLast(s);
        s.capacity = points;
        // Spare room alone changes nothing on screen, so a redraw is asked for only if the shown
        // end moved.
        if (shownLast(s) != before) c = Data;
    });
    if (c) changed(c);
}

void ChartModel::setFirstShown(int series, int point) {
    // There is no upper limit: a first point beyond the last one leaves the series with nothing
    // shown.
    point = std::max(point, 1);
    bool any = false;
    eachSeries(series, [&](Series& s) {
        any |= s.first != point;
        s.first = point;
    });
    if (any) changed(Data);
}

void ChartModel::setLast(Series& s, int point) {
    // With a capacity of 100, point 150 becomes 100 and -1 becomes 0, which means no points.
    s.last = std::clamp(point, 0, s.capacity);
}

void ChartModel::setLastShown(int series, int point) {
    int c = 0;
    eachSeries(series, [&](Series& s) {
        const int before = shownLast(s);
        setLast(s, point);
        // Growth is flagged as Points and shrinking as Data: going from 10 to 12 only adds points,
        // while going from 12 to 5 takes drawn ones away. Series 1 can raise both flags when the
        // series had different ends.
        if (s.last > before) c |= Points;
        if (s.last < before) c |= Data;
    });
    if (c) changed(c);
}

// Moves the shown end on by `count`; the values come from setXValue and setYValue. Those store a
// point past the shown end without a redraw, so writing first and appending afterwards costs one
// redraw. A full series raises no flag.
void ChartModel::append(int series, int count) {
    if (count <= 0) return;
    int c = 0;
    eachSeries(series, [&](Series& s) {
        const int before = shownLast(s);
        setLast(s, before + count);
        if (s.last > before) c |= Points;
    });
    if (c) changed(c);
}

double ChartModel::xValue(int point) const {
    return point >= 1 && size_t(point) < m_x.size() ? m_x[size_t(point)] : 0.0;
}

void ChartModel::setXValue(int point, double value) {
    if (point < 1 || point > capacity(1)) return;
    m_x[size_t(point)] = value;
    // The X value belongs to all series, so one that shows the point is enough; returning there
    // keeps it to a single redraw.
    for (const Series& s : m_series)
        if (point >= s.first && point <= shownLast(s)) return changed(Data);
}

double ChartModel::yValue(int series, int point) const {
    if (!validSeries(series) || point < 1 || size_t(point) >= m_x.size()) return 0.0;
    return m_series[size_t(series - 1)].y[size_t(point)];
}

void ChartModel::setYValue(int series, int point, double value) {
    if (!validSeries(series)) return;
    Series& s = m_series[size_t(series - 1)];
    if (point < 1 || point > s.capacity) return;
    s.y[size_t(point)] = value;
    if (point >= s.first && point <= shownLast(s)) changed(Data);
}

// Unlike the setters built on eachSeries, 1 means only the first series here.
void ChartModel::setDisplay(int series, qint16 code) {
    if (!validSeries(series)) return;
    Series& s = m_series[size_t(series - 1)];
    if (s.display == code) return;
    s.display = code;
    changed(Appearance);
}

// Copies points first to last down to slot 1, X and Y alike: 51 to 100 land in 1 to 50. Capacities
// and shown ranges stay as they are, and slots 51 to 100 keep their old values, so a caller
// dropping old points has to set the last shown point too.
void ChartModel::movePoints(int first, int last) {
    last = std::min<int>(last, int(m_x.size()) - 1);
    if (first < 1 || last < first) return;
    const auto n = last - first + 1;
    std::copy_n(m_x.begin() + first, n, m_x.begin() + 1);
    for (Series& s : m_series) std::copy_n(s.y.begin() + first, n, s.y.begin() + 1);
    changed(Data);
}

void ChartModel::setAxisValue(ChartAxisId a, double ChartAxisSettings::*member, double v) {
    double& field = m_settings.axis(a).*member;
    if (field == v) return;
    field = v;
    changed(Axes);
}

void ChartModel::setAxisCode(ChartAxisId a, qint16 ChartAxisSettings::*member, qint16 v) {
    qint16& field = m_settings.axis(a).*member;
    if (field == v) return;
    field = v;
    changed(Axes);
}

void ChartModel::setSettings(const ChartSettings& s) {
    const size_t n = m_series.size();
    ChartSettings next = s;
    next.Series.resize(n);
    // Settings for fewer series leave the remaining ones as they look now; entries beyond the
    // chart's own count are cut off by the resize.
    for (size_t k = s.Series.size(); k < n; ++k) next.Series[k] = m_settings.Series[k];
    if (next == m_settings) return;
    m_settings = next;
    changed(Axes | Appearance);
}

bool ChartModel::loadSettings(const QString& path) {
    // The initial settings are the base, not the current ones, so a key missing from the file goes
    // back to its initial value. An unreadable file resets them all and returns false.
    const auto loaded = ChartFiles::readSettings(path, m_initial);
    setSettings(loaded ? *loaded : m_initial);
    return loaded.has_value();
}

bool ChartModel::saveSettings(const QString& path) {
    return ChartFiles::writeSettings(path, m_settings);
}

bool ChartModel::loadData(const QString& path) {
    const auto loaded = ChartFiles::readData(path, seriesCount());
    // Unlike loadSettings, a failure leaves the chart untouched.
    if (!loaded) return false;
    const int n = int(loaded->X.size());
    ensureStorage(n);
    // The loaded vectors count from 0, the chart's from 1, hence the shift by one slot.
    std::copy(loaded->X.begin(), loaded->X.end(), m_x.begin() + 1);
    for (size_t k = 0; k < m_series.size(); ++k) {
        Series& s = m_series[k];
        std::copy(loaded->Y[k].begin(), loaded->Y[k].end(), s.y.begin() + 1);
        s.capacity = n;
        s.first = 1;
        s.last = n;
    }
    changed(Data);
    return true;
}

void ChartModel::editSettings(int, int, int) {}

void ChartModel::addOutage(double from, double to) {
    m_outages.push_back({from, to});
    changed(Appearance);
}

void ChartModel::dropOutagesBefore(double x) {
    const auto gone =
        std::remove_if(m_outages.begin(), m_outages.end(), [x](const Span& s) { return s.To < x; });
    if (gone == m_outages.end()) return;
    m_outages.erase(gone, m_outages.end());
    changed(Appearance);
}

void ChartModel::clearOutages() {
    if (m_outages.empty()) return;
    m_outages.clear();
    changed(Appearance);
}

QString ChartModel::shownPointsText() const {
    const QString xTitle = axis(ChartAxisId::X).Title.isEmpty() ? QStringLiteral("Elapsed Time (s)")
                                                                : axis(ChartAxisId::X).Title;
    QStringList heading{xTitle};
    std::vector<int> shownSeries;
    for (int s = 1; s <= seriesCount(); ++s) {
        if (display(s) != SeriesShown) continue;
        shownSeries.push_back(s);
        const QString& name = m_settings.Series[size_t(s - 1)].Name;
        heading << (name.isEmpty() ? QStringLiteral("Series %1").arg(s) : name);
    }
    QStringList lines{heading.join(QLatin1Char('\t'))};
    // The shown range of series 1 decides the rows, even when another series shows more points or
    // series 1 is hidden.
    for (int i = firstShown(1); i <= lastShown(1); ++i) {
        // A break in the line (no reading there) is no point of data.
        bool reading = false;
        // Hidden series count as well, so a row can appear although its visible cells hold no
        // reading.
        for (int s = 1; s <= seriesCount(); ++s) reading = reading || !std::isnan(yValue(s, i));
        if (!reading) continue;
        QStringList cells{shortestText(xValue(i))};
        for (int s : shownSeries) {
            const Series& ser = m_series[size_t(s - 1)];
            // An empty cell outside the series' own range keeps the columns under their headings.
            cells << (i >= ser.first && i <= shownLast(ser) ? shortestText(yValue(s, i))
                                                            : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace tamrix
