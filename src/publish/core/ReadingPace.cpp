// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/ReadingPace.h"

#include <algorithm>

namespace tamrix {

bool ReadingPace::take(qint64 ms) {
    if (m_intervalMs <= 0) return true;
    const double now = double(ms);
    // Timers fire a little early as often as late: a reading just before its time is on time.
    const double early = std::min(m_intervalMs / 8, 50.0);
    if (m_started && now < m_next - early) return false;
    // Due times follow a fixed grid, so a reading a little late does not push the later ones
    // back; after a long gap the grid starts again from now instead of letting a burst out.
    m_next = m_started && now < m_next + m_intervalMs ? m_next + m_intervalMs : now + m_intervalMs;
    m_started = true;
    return true;
}

} // namespace tamrix
