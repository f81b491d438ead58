// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <vector>

namespace tamrix {

enum class ChartAxisId { X = 0, Y = 1 };

// Grid line pattern codes of a chart axis.
constexpr qint16 GridDrawn = 4;
constexpr qint16 GridNone = 1;

// One axis of a chart as its settings file keeps it.
struct ChartAxisSettings {
    QString Title;
    double Min = 0;
    double Max = 10;
    double GridSpacing = 1;
    qint16 GridPattern = GridDrawn;
    double LabelSpacing = 1;
    double TickSpacing = 0.1;
    // 0: the spacings above are used as set; any other value lets the chart choose them.
    qint16 AutoSpacing = 0;
    // 1: a label at every label spacing; 0: no labels.
    qint16 LabelMethod = 1;
    // 0: labels are numbers; 2: labels are elapsed seconds written in TimeFormat.
    qint16 Annotation = 0;
    QString TimeFormat = QStringLiteral("%H:%M:%S");

    bool operator==(const ChartAxisSettings&) const = default;
};

struct ChartSeriesStyle {
    QString Name;
    quint32 Colour = 0; // 0xRRGGBB

    bool operator==(const ChartSeriesStyle&) const = default;
};

// The title below every chart: the X axis labels the run's elapsed time as hours, minutes
// and seconds.
inline QString elapsedTimeTitle() {
    return QStringLiteral("Elapsed Time (h:mm:ss)");
}

// What a chart looks like: titles, its series and both axes. The number of series is fixed
// for a chart; a settings file for another number does not fit it.
struct ChartSettings {
    QString Header; // above the plot
    QString Footer; // below the plot
    bool Legend = false;
    double LineWidth = 1; // of every series, in pixels
    std::vector<ChartSeriesStyle> Series;
    std::array<ChartAxisSettings, 2> Axes;

    ChartAxisSettings& axis(ChartAxisId a) { return Axes[size_t(a)]; }
    const ChartAxisSettings& axis(ChartAxisId a) const { return Axes[size_t(a)]; }
    bool operator==(const ChartSettings&) const = default;
};

// Line colours of series 1..6: mid-tone hues that stand out on a light and on a dark
// background alike. Other numbers repeat them.
quint32 defaultSeriesColour(int series);

} // namespace tamrix
