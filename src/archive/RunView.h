// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"
#include "archive/core/RunStatistics.h"

#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QTableWidget;

namespace tamrix {

class RunChart;

// One archived run: its four charts on one time axis (average rate, sensor rates, average
// thickness, sensor thickness) and the statistics of the time range chosen on any of them
// (the whole run until one is chosen).
class RunView : public QWidget {
    Q_OBJECT
public:
    explicit RunView(QWidget* parent = nullptr);

    void show(const RunInfo& run, std::vector<ReadingRow> readings, std::vector<RunEvent> events);
    void clear();
    const std::vector<ReadingRow>& readings() const { return m_readings; }
    const RunInfo& run() const { return m_run; }

    // The range the statistics are of; the charts show it.
    void selectRange(double from, double to);
    const RangeStatistics& statistics() const { return m_stats; }
    RunChart* chart(int k) const { return m_charts[size_t(k)]; }
    void replotNow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showStatistics();
    void alignTimeAxes(double lower, double upper);

    std::array<RunChart*, 4> m_charts{};
    QLabel* m_range;
    QTableWidget* m_table;
    RunInfo m_run;
    std::vector<ReadingRow> m_readings;
    RangeStatistics m_stats;
    int m_sensors = 0;
    bool m_aligning = false;
};

} // namespace tamrix
