// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunOverlay.h"

#include <algorithm>

namespace tamrix {

// Keeps copies of the runs laid over each other and works out their curves anew on each call, so a
// change of alignment or reference shows at the next one. Both lines() and differences() go
// through lineOf, which gives them the same time origin and label.
bool RunOverlay::add(Run run) {
    if (size() >= MaxRuns || contains(run.info.id)) return false;
    m_runs.push_back(std::move(run));
    return true;
}

// The reference id is kept: reference() gives 0 while that run is gone, and it counts again once
// the run is added back.
void RunOverlay::remove(qint64 id) {
    std::erase_if(m_runs, [id](const Run& r) { return r.info.id == id; });
}

void RunOverlay::clear() {
    m_runs.clear();
    m_reference = 0;
}

bool RunOverlay::contains(qint64 id) const {
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [id](const Run& r) { return r.info.id == id; });
}

QString RunOverlay::labelOf(const RunInfo& run) {
    return QStringLiteral("#%1 %2 %3")
        .arg(run.id)
        .arg(run.film.FilmName.trimmed(),
             run.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

RunOverlay::Line RunOverlay::lineOf(const Run& run, const RunSeries& series) const {
    // Without an origin the curve is not shifted, and the line is marked as not aligned.
    const std::optional<double> origin = alignmentOrigin(run.events, m_alignment);
    return {run.info.id, labelOf(run.info), curveOf(run.readings, series, origin.value_or(0.0)),
            origin.has_value()};
}

std::vector<RunOverlay::Line> RunOverlay::lines(const RunSeries& series) const {
    std::vector<Line> out;
    for (const Run& r : m_runs) out.push_back(lineOf(r, series));
    return out;
}

std::vector<RunOverlay::Line> RunOverlay::differences(const RunSeries& series) const {
    std::vector<Line> out;
    const qint64 ref = reference();
    if (ref == 0) return out;
    const auto refRun = std::find_if(m_runs.begin(), m_runs.end(),
                                     [ref](const Run& r) { return r.info.id == ref; });
    // The search always finds a run, since reference() gives only the id of one shown.
    const Line refLine = lineOf(*refRun, series);
    for (const Run& r : m_runs) {
        if (r.info.id == ref) continue;
        Line l = lineOf(r, series);
        l.curve = difference(l.curve, refLine.curve);
        l.label += QStringLiteral(" \u2212 #%1").arg(ref);
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace tamrix
