// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunSeries.h"

#include <vector>

namespace tamrix {

// Up to eight runs laid over each other on one time axis, lined up at their starts or at
// their first shutter openings, one of them perhaps the reference the others are compared with.
class RunOverlay {
public:
    static constexpr int MaxRuns = 8;

    struct Run {
        RunInfo info;
        std::vector<ReadingRow> readings;
        std::vector<RunEvent> events;
    };
    struct Line {
        qint64 id = 0;
        QString label;
        Curve curve;
        // False when the run has no shutter opening to line up at: it is drawn from its start.
        bool aligned = true;
    };

    // False when eight runs are shown already or the run is among them.
    bool add(Run run);
    void remove(qint64 id);
    void clear();
    bool contains(qint64 id) const;
    int size() const { return int(m_runs.size()); }
    const std::vector<Run>& runs() const { return m_runs; }

    void setAlignment(Alignment a) { m_alignment = a; }
    Alignment alignment() const { return m_alignment; }
    // 0: none. A run that is not shown is no reference.
    void setReference(qint64 id) { m_reference = id; }
    qint64 reference() const { return contains(m_reference) ? m_reference : 0; }

    // Each run's series, in the order the runs were added.
    std::vector<Line> lines(const RunSeries& series) const;
    // Each run's series less the reference's, the reference itself left out; none without one.
    std::vector<Line> differences(const RunSeries& series) const;

    static QString labelOf(const RunInfo& run); // "#12 FILM1 2026-03-14 12:00"

private:
    Line lineOf(const Run& run, const RunSeries& series) const;

    std::vector<Run> m_runs;
    Alignment m_alignment = Alignment::RunStart;
    qint64 m_reference = 0;
};

} // namespace tamrix
