// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunStatistics.h"

#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// Welford's running mean and variance: one pass, and no loss of digits on 28,800 values
// that lie close together.
struct Accumulator {
    SeriesStatistics s;
    // Sum of the squared deviations from the mean so far; result() turns it into the standard
    // deviation.
    double m2 = 0;
    std::optional<double> firstThick, lastThick;

    void add(double t, double v) {
        // Runs before the count goes up, so the first value sets both extremes. The strict
        // comparison keeps the earliest time of equal values.
        if (s.count == 0 || v < s.min) s.min = v, s.minAt = t;
        if (s.count == 0 || v > s.max) s.max = v, s.maxAt = t;
        ++s.count;
        // d uses the old mean and the last factor the new one. For 2 and then 4: d = 2, the mean
        // becomes 3, and m2 grows by 2 * 1 = 2.
        const double d = v - s.mean;
        s.mean += d / s.count;
        m2 += d * (v - s.mean);
    }
    void addThick(const std::optional<double>& h) {
        if (!h) return;
        if (!firstThick) firstThick = h;
        lastThick = h;
    }
    std::optional<SeriesStatistics> result() const {
        if (s.count == 0) return std::nullopt;
        SeriesStatistics out = s;
        // Divides by one less than the count: 2 and 4 give the root of 2 / 1, about 1.41.
        out.stdDev = s.count > 1 ? std::sqrt(m2 / (s.count - 1)) : 0.0;
        return out;
    }
};

} // namespace

// The readings must be in order of elapsed time, as the start is found by binary search and the
// loop stops at the first one past the end.
RangeStatistics rangeStatistics(const std::vector<ReadingRow>& readings, double from, double to) {
    if (to < from) std::swap(from, to);
    RangeStatistics out;
    auto first = std::lower_bound(readings.begin(), readings.end(), from,
                                  [](const ReadingRow& r, double t) { return r.elapsed < t; });
    Accumulator avg;
    std::array<Accumulator, ReadingRow::Sensors> sensors;
    // Thickness is counted apart from the accumulator's count, which covers rates only.
    int thickValues = 0;
    std::array<int, ReadingRow::Sensors> sensorThickValues{};
    for (auto it = first; it != readings.end() && it->elapsed <= to; ++it) {
        const ReadingRow& r = *it;
        if (out.readings == 0) out.from = r.elapsed;
        out.to = r.elapsed;
        ++out.readings;
        avg.add(r.elapsed, r.avgRate);
        if (r.avgThick) ++thickValues;
        avg.addThick(r.avgThick);
        for (size_t j = 0; j < sensors.size(); ++j) {
            if (r.rate[j]) sensors[j].add(r.elapsed, *r.rate[j]);
            if (r.thick[j]) ++sensorThickValues[j];
            sensors[j].addThick(r.thick[j]);
        }
    }
    out.avgRate = avg.result();
    // A single value would give a gain of 0 that was never measured, so two are required: 12.5 and
    // then 14.0 give 1.5.
    if (thickValues >= 2) out.avgGained = *avg.lastThick - *avg.firstThick;
    for (size_t j = 0; j < sensors.size(); ++j) {
        out.rate[j] = sensors[j].result();
        if (sensorThickValues[j] >= 2)
            out.gained[j] = *sensors[j].lastThick - *sensors[j].firstThick;
    }
    return out;
}

} // namespace tamrix
