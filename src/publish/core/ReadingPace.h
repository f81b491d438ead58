// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// Which readings go to the broker when at most `hz` a second may: over any stretch of time the
// count keeps to the rate, also when readings come at an uneven pace. 0 lets every one through.
class ReadingPace {
public:
    explicit ReadingPace(double hz = 0) : m_intervalMs(hz > 0 ? 1000.0 / hz : 0) {}

    // Whether the reading taken at `ms` (of a steady clock) is published.
    bool take(qint64 ms);

private:
    double m_intervalMs;
    bool m_started = false;
    double m_next = 0; // when the next one is due
};

} // namespace tamrix
