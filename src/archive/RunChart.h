// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunSeries.h"

#include <QWidget>
#include <optional>
#include <vector>

class QCustomPlot;
class QCPItemRect;
class QLabel;
class QMouseEvent;

namespace tamrix {

class EventMarks;

// One chart of archived readings over elapsed time: zoom and pan by mouse (wheel, drag) and
// keys (+, -, arrows, Home), the values under the pointer, outages shaded, events marked on
// the time axis, and a time range chosen by dragging with Shift held. Colours follow the
// window's palette.
class RunChart : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QString name;
        Curve curve;
        int colour = 0; // index into lineColour()
        bool dashed = false;
    };

    explicit RunChart(const QString& title, QWidget* parent = nullptr);

    void setLines(const std::vector<Line>& lines, const QString& unit);
    void setOutages(const std::vector<std::pair<double, double>>& spans);
    void setEvents(const std::vector<RunEvent>& events);
    void setLegendVisible(bool visible);
    void setSelection(std::optional<std::pair<double, double>> range);
    std::optional<std::pair<double, double>> selection() const { return m_selection; }
    // Shows the whole run.
    void rescale();
    void setTimeRange(double lower, double upper);
    std::pair<double, double> timeRange() const;
    // Draws what changed now rather than on the next pass of the event loop.
    void replotNow();

    // The values of every line nearest to `t`, as the label under the chart says them.
    QString valuesAt(double t) const;
    QString cursorText() const;
    QCustomPlot* plot() const { return m_plot; }
    const EventMarks& eventMarks() const { return *m_marks; }

    // Distinct on a light and on a dark background.
    static QColor lineColour(int index, bool dark);

signals:
    void rangeSelected(double from, double to);
    void timeRangeChanged(double lower, double upper);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyPalette();
    void onPress(QMouseEvent* e);
    void onMove(QMouseEvent* e);
    void onRelease(QMouseEvent* e);
    bool dark() const;

    QCustomPlot* m_plot;
    QLabel* m_cursor;
    EventMarks* m_marks;
    std::vector<Line> m_lines;
    std::vector<QCPItemRect*> m_outageItems;
    QCPItemRect* m_selectionItem;
    std::optional<std::pair<double, double>> m_selection;
    std::optional<double> m_dragFrom; // while a range is being chosen
};

} // namespace tamrix
