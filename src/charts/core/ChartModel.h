// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/ChartSettings.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace tamrix {

// The chart component as the wrappers and the live plot use it, without drawing: placement,
// visibility, the batch flag, the data of its one chart group, its axes and its two files.
// Series are numbered 1..seriesCount() and points 1..capacity. Values set through series 1
// (capacity, first and last shown point, append) apply to every series, so that all series
// show the points of series 1; set through another series they apply to that one alone.
// A drawing chart derives from this and redraws when told to (see redraw()).
class ChartModel {
public:
    struct Placement {
        double Left = 0, Top = 0, Width = 0, Height = 0;
        bool operator==(const Placement&) const = default;
    };
    static constexpr qint16 SeriesShown = 1;
    static constexpr qint16 SeriesHidden = 2;
    // Most points a series can hold; larger capacities are cut to it.
    static constexpr int MaxCapacity = 1000000;

    // `initial` gives the series count and what the chart looks like until a settings file is
    // loaded over it, and again after a settings file fails to load.
    explicit ChartModel(const ChartSettings& initial);
    virtual ~ChartModel() = default;
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    virtual Placement placement() const { return m_placement; }
    virtual void setPlacement(const Placement& p) { m_placement = p; }
    virtual bool shown() const { return m_shown; }
    virtual void setShown(bool shown) { m_shown = shown; }

    // While set, the chart does not redraw; clearing it redraws once.
    void setBatch(bool on);
    bool batch() const { return m_batch; }

    int seriesCount() const { return int(m_series.size()); }
    int capacity(int series) const;
    void setCapacity(int series, int points);
    int firstShown(int series) const;
    void setFirstShown(int series, int point);
    // 0: nothing shown. Never above the capacity: a capacity cut below it hides the points
    // past it, and raised again shows them again.
    int lastShown(int series) const;
    void setLastShown(int series, int point);
    // X values are shared by every series and stored through series 1's capacity.
    double xValue(int point) const;
    void setXValue(int point, double value);
    double yValue(int series, int point) const;
    void setYValue(int series, int point, double value);
    // SeriesShown or SeriesHidden (any other code hides it too).
    qint16 display(int series) const;
    void setDisplay(int series, qint16 code);
    // Shows `count` further stored points.
    void append(int series, int count);
    // Copies points first..last (X and every series' Y) to points 1..last - first + 1.
    void movePoints(int first, int last);

    const ChartAxisSettings& axis(ChartAxisId a) const { return m_settings.axis(a); }
    void setAxisMin(ChartAxisId a, double v) { setAxisValue(a, &ChartAxisSettings::Min, v); }
    void setAxisMax(ChartAxisId a, double v) { setAxisValue(a, &ChartAxisSettings::Max, v); }
    void setGridSpacing(ChartAxisId a, double v) {
        setAxisValue(a, &ChartAxisSettings::GridSpacing, v);
    }
    void setLabelSpacing(ChartAxisId a, double v) {
        setAxisValue(a, &ChartAxisSettings::LabelSpacing, v);
    }
    void setTickSpacing(ChartAxisId a, double v) {
        setAxisValue(a, &ChartAxisSettings::TickSpacing, v);
    }
    void setGridPattern(ChartAxisId a, qint16 v) {
        setAxisCode(a, &ChartAxisSettings::GridPattern, v);
    }
    void setAutoSpacing(ChartAxisId a, qint16 v) {
        setAxisCode(a, &ChartAxisSettings::AutoSpacing, v);
    }
    void setLabelMethod(ChartAxisId a, qint16 v) {
        setAxisCode(a, &ChartAxisSettings::LabelMethod, v);
    }
    void setAnnotation(ChartAxisId a, qint16 v) {
        setAxisCode(a, &ChartAxisSettings::Annotation, v);
    }

    const ChartSettings& settings() const { return m_settings; }
    const ChartSettings& initialSettings() const { return m_initial; }
    // Takes everything but the series count, which stays the chart's.
    void setSettings(const ChartSettings& s);

    // Spans of X where readings are missing (the instrument was away during a run): drawn
    // shaded. Not part of the chart's files.
    struct Span {
        double From = 0, To = 0;
        bool operator==(const Span&) const = default;
    };
    const std::vector<Span>& outages() const { return m_outages; }
    void addOutage(double from, double to);
    // Drops the spans that end before x (scrolled out with their points), or all of them.
    void dropOutagesBefore(double x);
    void clearOutages();

    // A settings file that cannot be loaded puts the initial settings back.
    virtual bool loadSettings(const QString& path);
    virtual bool saveSettings(const QString& path);
    // A data file that cannot be loaded leaves the data as it is.
    virtual bool loadData(const QString& path);

    // The component's own settings editor; a chart without a window has none.
    virtual void editSettings(int page, int x, int y);

    // The shown points as tab-separated text: a heading line, then X and the Y of every shown
    // series per point.
    QString shownPointsText() const;

protected:
    // Kinds of change redraw() is told of.
    static constexpr int Points = 1, Data = 2, Axes = 4, Appearance = 8;
    // Called once per change outside a batch, and once when a batch ends, with the changes
    // since the last call (possibly none). Points: only further points became shown.
    virtual void redraw(int changes) { (void)changes; }

private:
    struct Series {
        int capacity = 0;
        int first = 1;
        int last = 0;
        qint16 display = SeriesShown;
        std::vector<double> y{0.0};
    };
    void changed(int c);
    template <class F> void eachSeries(int series, F f);
    bool validSeries(int s) const { return s >= 1 && s <= seriesCount(); }
    void setLast(Series& s, int point);
    static int shownLast(const Series& s) { return std::min(s.last, s.capacity); }
    void ensureStorage(int points);
    void setAxisValue(ChartAxisId a, double ChartAxisSettings::*member, double v);
    void setAxisCode(ChartAxisId a, qint16 ChartAxisSettings::*member, qint16 v);

    ChartSettings m_initial;
    ChartSettings m_settings;
    Placement m_placement;
    bool m_shown = true;
    bool m_batch = false;
    int m_pending = 0;
    std::vector<double> m_x{0.0};
    std::vector<Series> m_series;
    std::vector<Span> m_outages;
};

} // namespace tamrix
