// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/ChartSettings.h"

#include <QString>

namespace tamrix {

// Where an axis of a given length in pixels gets its labels, ticks and grid lines. The steps
// are the axis' own spacings; where those would crowd the axis, a whole multiple of them, so
// that every label stays readable and a tiny spacing cannot flood the plot with lines.
struct AxisSteps {
    double Label = 1; // distance between labels
    int SubTicks = 0; // ticks between two labels
    double Grid = 1;  // distance between grid lines
    bool operator==(const AxisSteps&) const = default;
};

struct AxisRoom {
    double Pixels = 0;       // length of the axis on screen
    double LabelPixels = 80; // least distance between two labels
};

AxisSteps chooseAxisSteps(const ChartAxisSettings& axis, const AxisRoom& room);

// Elapsed seconds written in a time format: %H hours (two digits or more), %M minutes and %S
// seconds (two digits each), %% a percent sign; other characters stand as they are. Rounded to
// whole seconds; a negative time gets a leading minus sign.
QString elapsedTimeText(double seconds, const QString& format);

} // namespace tamrix
