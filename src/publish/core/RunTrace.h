// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <array>
#include <vector>

namespace tamrix {

// One reading as the run's trace keeps it: the averages and each sensor's rate and thickness.
struct TracePoint {
    static constexpr int MaxSensors = 6;
    double elapsed = 0;
    double rate = 0;
    double thickness = 0;
    int sensors = 0; // sensors 1..sensors below are read
    std::array<double, MaxSensors> sensorRate{};
    std::array<double, MaxSensors> sensorThickness{};
};

// The run so far, for a dashboard that opens mid-run: at most `limit` points spread over the
// whole run. When it fills, every other point goes and from then on only every second reading
// is kept (then every fourth, ...), so a long run stays whole at a coarser step.
class RunTrace {
public:
    static constexpr int DefaultLimit = 1000;
    explicit RunTrace(int limit = DefaultLimit);

    // A new run (or watch) began at `started`: the points of the last one go.
    void start(const QDateTime& started);
    void add(const TracePoint& p);

    const std::vector<TracePoint>& points() const { return m_points; }
    const QDateTime& started() const { return m_started; }
    // Readings taken for each one kept.
    int stride() const { return m_stride; }
    // Whether anything changed since the last takeChanged().
    bool takeChanged();

private:
    int m_limit;
    int m_stride = 1;
    long long m_seen = 0; // readings offered since the start
    QDateTime m_started;
    std::vector<TracePoint> m_points;
    bool m_changed = false;
};

} // namespace tamrix
