// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/GraphKind.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace tamrix {

namespace {

// Holds the table of the four chart kinds and builds the initial settings each of them carries.
// The charts differ in titles, series and Y scale, and share one X axis setup. The table is built
// on the first call of graphKind and shared from then on, so callers may keep the references it
// returns.
ChartSettings initialSettings(const QString& header, const QStringList& series, double yMax,
                              double yGrid) {
    ChartSettings s;
    s.Header = header;
    s.Footer = elapsedTimeTitle();
    s.Legend = series.size() > 1;
    // A lone series gets a bold line; six of them thin ones, which keeps them apart and
    // keeps drawing six at a time cheap.
    s.LineWidth = series.size() > 1 ? 1 : 2;
    // Colours are numbered from 1, the list from 0.
    for (int k = 0; k < series.size(); ++k)
        s.Series.push_back({series[k], defaultSeriesColour(k + 1)});
    ChartAxisSettings& x = s.axis(ChartAxisId::X);
    x.Min = 0;
    x.Max = 300;
    // The 300 s window gets a grid line and a label each minute, and a tick every 6 s.
    x.GridSpacing = x.LabelSpacing = 60;
    x.TickSpacing = 6;
    x.Annotation = 2;
    ChartAxisSettings& y = s.axis(ChartAxisId::Y);
    y.Min = 0;
    y.Max = yMax;
    y.GridSpacing = y.LabelSpacing = yGrid;
    y.TickSpacing = yGrid / 10;
    return s;
}

QStringList sensors() {
    QStringList names;
    for (int k = 1; k <= 6; ++k) names << QStringLiteral("Sensor %1").arg(k);
    return names;
}

} // namespace

const GraphKind& graphKind(int position) {
    static const std::array<GraphKind, 4> family = {
        GraphKind{"cAvgGraph", "oc2AvgRate", "avg_dep.oc2",
                  initialSettings("Average Rate (A/s)", {"Average Rate"}, 10, 2)},
        GraphKind{"cChanGraph", "oc2ChanRate", "ch_dep.oc2",
                  initialSettings("Sensor Rates (A/s)", sensors(), 10, 2)},
        GraphKind{"cAvgThkGraph", "oc2AvgThick", "avg_thk.oc2",
                  initialSettings("Average Thickness (kA)", {"Average Thickness"}, 5, 1)},
        GraphKind{"cChanThkGraph", "oc2ChanThick", "ch_thk.oc2",
                  initialSettings("Sensor Thickness (kA)", sensors(), 5, 1)}};
    // Checked before the subtraction: as a size_t, position 0 less 1 would become a huge index.
    if (position < 1 || position > 4) throw std::out_of_range("chart position outside 1..4");
    return family[size_t(position - 1)];
}

} // namespace tamrix
