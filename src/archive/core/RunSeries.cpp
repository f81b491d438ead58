// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunSeries.h"

#include <QCoreApplication>
#include <algorithm>

namespace tamrix {

// Picks one quantity out of the archive's reading rows and prepares it for charts: curves, their
// alignment, the difference of two curves, and the spans without readings. RunSeries::of() is the
// single place that reads a quantity from a row, and curveOf() builds on it. The functions keep no
// state, but difference() and outages() rely on times that ascend.
std::optional<double> RunSeries::of(const ReadingRow& r) const {
    // The clamp keeps the index inside the arrays whatever the sensor number: 3 gives 2, 9 gives
    // 5, and the default 0 gives 0.
    const auto j = size_t(std::clamp(sensor, 1, ReadingRow::Sensors) - 1);
    switch (kind) {
    case AvgRate: return r.avgRate;
    case AvgThick: return r.avgThick;
    case SensorRate: return r.rate[j];
    case SensorThick: return r.thick[j];
    }
    return std::nullopt;
}

QString RunSeries::name() const {
    switch (kind) {
    case AvgRate: return QCoreApplication::translate("RunSeries", "Average rate");
    case AvgThick: return QCoreApplication::translate("RunSeries", "Average thickness");
    case SensorRate: return QCoreApplication::translate("RunSeries", "Rate %1").arg(sensor);
    case SensorThick: return QCoreApplication::translate("RunSeries", "Thickness %1").arg(sensor);
    }
    return {};
}

QString RunSeries::unit() const {
    return isRate() ? QStringLiteral("\u00c5/s") : QStringLiteral("k\u00c5");
}

Curve curveOf(const std::vector<ReadingRow>& readings, const RunSeries& series, double origin) {
    Curve c;
    c.t.reserve(qsizetype(readings.size()));
    c.v.reserve(qsizetype(readings.size()));
    for (const ReadingRow& r : readings)
        if (const auto v = series.of(r)) {
            c.t.push_back(r.elapsed - origin);
            c.v.push_back(*v);
        }
    return c;
}

// Takes the smallest time instead of the first match, so the events may come in any order.
std::optional<double> alignmentOrigin(const std::vector<RunEvent>& events, Alignment alignment) {
    if (alignment == Alignment::RunStart) return 0.0;
    const QString open = eventKindText(EventKind::ShutterOpen);
    std::optional<double> first;
    for (const RunEvent& e : events)
        if (e.kind == open && (!first || e.elapsed < *first)) first = e.elapsed;
    return first;
}

// Walks both curves once: k only moves forward, so the times of both must ascend.
Curve difference(const Curve& curve, const Curve& reference) {
    Curve out;
    const qsizetype n = reference.t.size();
    if (n == 0) return out;
    qsizetype k = 0; // reference.t[k] is the first time at or after t
    for (qsizetype i = 0; i < curve.t.size(); ++i) {
        const double t = curve.t[i];
        // Besides leaving out times beyond the reference, this ensures the search below stops at a
        // valid k.
        if (t < reference.t.front() || t > reference.t.back()) continue;
        while (k < n && reference.t[k] < t) ++k;
        double ref;
        if (reference.t[k] == t || k == 0) {
            ref = reference.v[k];
        } else {
            // With reference points (0, 1) and (10, 3), t = 4 gives w = 0.4 and a reference of
            // 1.8. A curve value of 5 then yields 3.2.
            const double t0 = reference.t[k - 1], t1 = reference.t[k];
            const double w = (t - t0) / (t1 - t0);
            ref = reference.v[k - 1] + w * (reference.v[k] - reference.v[k - 1]);
        }
        out.t.push_back(t);
        out.v.push_back(curve.v[i] - ref);
    }
    return out;
}

std::vector<std::pair<double, double>> outages(const std::vector<ReadingRow>& readings,
                                               const std::vector<RunEvent>& events,
                                               double gapFactor) {
    std::vector<std::pair<double, double>> spans;
    const QString lost = eventKindText(EventKind::LinkLost);
    const QString back = eventKindText(EventKind::LinkBack);
    bool isLost = false;
    double lostAt = 0;
    for (const RunEvent& e : events) {
        // A repeated loss keeps the first time, and a link back without a loss before it is
        // ignored.
        if (e.kind == lost && !isLost) isLost = true, lostAt = e.elapsed;
        if (e.kind == back && isLost) spans.emplace_back(lostAt, e.elapsed), isLost = false;
    }
    if (isLost && !readings.empty() && readings.back().elapsed > lostAt)
        spans.emplace_back(lostAt, readings.back().elapsed);
    // Two readings give a single step, which would be its own median, so at least three are
    // needed.
    if (readings.size() >= 3) {
        std::vector<double> steps;
        steps.reserve(readings.size() - 1);
        for (size_t i = 1; i < readings.size(); ++i)
            steps.push_back(readings[i].elapsed - readings[i - 1].elapsed);
        // nth_element reorders its input, so it works on a copy: steps must stay in order for its
        // index to find the readings again.
        std::vector<double> sorted = steps;
        const auto mid = sorted.begin() + qsizetype(sorted.size() / 2);
        std::nth_element(sorted.begin(), mid, sorted.end());
        // One long gap barely moves the median. Steps 1, 1, 10, 1 give 1, and with a factor of 3
        // only the 10 becomes a span.
        const double usual = *mid;
        // With a usual step of 0, every later reading would look like a gap.
        if (usual > 0)
            for (size_t i = 0; i < steps.size(); ++i)
                if (steps[i] > gapFactor * usual)
                    spans.emplace_back(readings[i].elapsed, readings[i + 1].elapsed);
    }
    // An outage can be found both by its events and by its gap. Sorted by start, such spans are
    // neighbours and merge: (5, 9) and (9, 12) become (5, 12).
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> out;
    for (const auto& s : spans) {
        if (!out.empty() && s.first <= out.back().second)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    }
    return out;
}

} // namespace tamrix
