// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/RunOutcome.h"

#include "commands/CrystalLife.h"

#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// Walks the events in the order given, as a two-state machine that ignores every kind but open and
// close, and returns spans in elapsed seconds. A repeated open keeps the earlier start, and a
// close while shut adds nothing. With a close at 5, opens at 10 and 12, a close at 20 and an end
// of 30, the result is [0, 5) and [10, 20).
std::vector<std::pair<double, double>> shutterSpans(const std::vector<RunEvent>& events,
                                                    double end) {
    const QString open = eventKindText(EventKind::ShutterOpen);
    const QString close = eventKindText(EventKind::ShutterClose);
    std::vector<std::pair<double, double>> spans;
    bool isOpen = false, first = true;
    double openedAt = 0;
    for (const RunEvent& e : events) {
        const bool opens = e.kind == open;
        if (!opens && e.kind != close) continue;
        // Only the first shutter event can turn this on; openedAt is still 0 then, so the span
        // starts at 0.
        isOpen = isOpen || (first && !opens); // opened before START
        first = false;
        if (opens && !isOpen) {
            isOpen = true;
            openedAt = e.elapsed;
        } else if (!opens && isOpen) {
            if (e.elapsed > openedAt) spans.emplace_back(openedAt, e.elapsed);
            isOpen = false;
        }
    }
    // A shutter never closed stays open until the end passed in; if that is not later than the
    // opening, no span is added.
    if (isOpen && end > openedAt) spans.emplace_back(openedAt, end);
    return spans;
}

// The end is exclusive: a reading at the very second of the close does not count, one at the
// opening does.
bool within(const std::vector<std::pair<double, double>>& spans, double t) {
    return std::any_of(spans.begin(), spans.end(),
                       [t](const auto& s) { return t >= s.first && t < s.second; });
}

} // namespace

RunOutcome runOutcome(const RunInfo& run, const std::vector<ReadingRow>& readings,
                      const std::vector<RunEvent>& events) {
    RunOutcome o;
    o.targetThickness = run.film.EndThick;
    o.finalThickness = run.finalAvgThick;
    if (!o.finalThickness && !readings.empty()) o.finalThickness = readings.back().avgThick;
    if (o.finalThickness && o.targetThickness > 0)
        o.differencePercent = (*o.finalThickness - o.targetThickness) / o.targetThickness * 100.0;
    // A run still open has no duration yet: as far as its readings go.
    o.duration = run.duration > 0 || readings.empty() ? run.duration : readings.back().elapsed;

    // Needs the duration set above, which ends a span left open.
    o.openSpans = shutterSpans(events, o.duration);
    for (const auto& [from, to] : o.openSpans) o.shutterOpenSeconds += to - from;

    double sum = 0;
    for (const ReadingRow& r : readings) {
        if (!within(o.openSpans, r.elapsed)) continue;
        ++o.rateCount;
        sum += r.avgRate;
        o.rateMin = o.rateMin ? std::min(*o.rateMin, r.avgRate) : r.avgRate;
        o.rateMax = o.rateMax ? std::max(*o.rateMax, r.avgRate) : r.avgRate;
    }
    if (o.rateCount > 0) {
        const double mean = sum / o.rateCount;
        o.rateMean = mean;
        double squares = 0; // about the mean, which keeps a steady rate's spread exact
        for (const ReadingRow& r : readings)
            if (within(o.openSpans, r.elapsed)) squares += (r.avgRate - mean) * (r.avgRate - mean);
        // One reading would divide by zero, so its spread is given as 0. Rates 1, 2 and 3 have
        // mean 2 and squares 2, giving sqrt(2 / 2) = 1.
        o.rateStdDev = o.rateCount > 1 ? std::sqrt(squares / (o.rateCount - 1)) : 0.0;
    }

    // The clamp keeps j inside the freq array whatever count the run holds.
    const int sensors = std::clamp(run.sensorCount, 0, ReadingRow::Sensors);
    for (int j = 0; j < sensors; ++j) {
        SensorUse u;
        u.sensor = j + 1;
        // 0 Hz is a sensor that gave no frequency, not a crystal at 0 Hz.
        for (const ReadingRow& r : readings) {
            const auto& f = r.freq[size_t(j)];
            if (!f || *f <= 0) continue;
            if (!u.startHz) u.startHz = *f;
            u.endHz = *f;
        }
        // Start and end are set by the same readings, so a start implies an end. A sensor without
        // a usable reading is still listed, with its figures empty.
        if (u.startHz) u.usedHz = *u.startHz - *u.endHz;
        if (u.startHz && run.sys) {
            u.startLife = crystalLifePercent(*u.startHz, *run.sys);
            u.endLife = crystalLifePercent(*u.endHz, *run.sys);
            if (u.startLife && u.endLife) u.usedPercent = *u.startLife - *u.endLife;
        }
        o.sensors.push_back(u);
    }
    return o;
}

} // namespace tamrix
