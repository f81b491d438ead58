// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QString>
#include <QVector>
#include <optional>
#include <vector>

namespace tamrix {

// One quantity of a run's readings: the average's or one sensor's rate or thickness.
struct RunSeries {
    enum Kind { AvgRate, SensorRate, AvgThick, SensorThick };
    Kind kind = AvgRate;
    int sensor = 0; // 1 to 6 for the sensor kinds

    std::optional<double> of(const ReadingRow& r) const;
    QString name() const; // "Average rate", "Rate 3", ... in the installed language
    QString unit() const; // "Å/s" or "kÅ"
    bool isRate() const { return kind == AvgRate || kind == SensorRate; }
    bool operator==(const RunSeries&) const = default;
};

// A series as a chart draws it: times and values, the readings without a value left out.
struct Curve {
    QVector<double> t, v;
    bool empty() const { return t.isEmpty(); }
};

// `series` of `readings`, its times moved by -`origin` (so that `origin` becomes 0).
Curve curveOf(const std::vector<ReadingRow>& readings, const RunSeries& series, double origin = 0);

// How runs laid over each other line up.
enum class Alignment { RunStart, FirstShutterOpen };

// The elapsed time that becomes 0: the run's start, or its first shutter opening (none when
// the run never opened its shutter).
std::optional<double> alignmentOrigin(const std::vector<RunEvent>& events, Alignment alignment);

// `curve` less `reference` at each of its times, the reference interpolated in a straight line
// between its neighbouring readings; times outside the reference's span are left out.
Curve difference(const Curve& curve, const Curve& reference);

// The spans without readings to shade: from each link lost to the next link back (or the last
// reading), and each gap between readings longer than `gapFactor` times the usual (median)
// interval. In elapsed s, in order, overlapping spans merged.
std::vector<std::pair<double, double>> outages(const std::vector<ReadingRow>& readings,
                                               const std::vector<RunEvent>& events,
                                               double gapFactor = 3.0);

} // namespace tamrix
