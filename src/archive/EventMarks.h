// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

class QCustomPlot;
class QCPItemStraightLine;
class QCPItemText;

namespace tamrix {

// The events of a run on a chart: a dotted line at each through the plot and its name in a band
// kept free above it. Names are laid out anew whenever the chart is: staggered in rows, cut short
// where the next one begins, and those with no room left counted on a neighbour ("+2"); the
// full texts come as a tool tip.
class EventMarks : public QObject {
    Q_OBJECT
public:
    struct Label {
        QString shown;
        std::vector<std::pair<double, QString>> events; // time and full text of each it stands for
        QRectF rect;                                    // as drawn, in the plot's pixels
    };

    explicit EventMarks(QCustomPlot* plot);

    void setEvents(const std::vector<RunEvent>& events);
    void setColours(const QColor& line, const QColor& text, const QColor& back);
    // The times of the first and last event, if any.
    std::optional<std::pair<double, double>> span() const;
    // The labels drawn at the last replot, left to right per row.
    std::vector<Label> labels() const;
    // The tool tip for a point of the plot: the full texts of the label under it, if any.
    QString toolTipAt(const QPointF& pos) const;

private:
    struct Mark {
        double t = 0;
        QString text;
        QCPItemStraightLine* line = nullptr;
        QCPItemText* label = nullptr;
        std::vector<size_t> group; // the marks this label stands for (itself first), when shown
    };
    void layout();
    int rows() const;

    QCustomPlot* m_plot;
    std::vector<Mark> m_marks;
    double m_rowHeight = 0;
};

} // namespace tamrix
