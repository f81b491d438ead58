// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReconnectSchedule.h"

#include "support/TimeUtil.h"

#include <cmath>

namespace tamrix {

void ReconnectSchedule::lost(double now) {
    m_active = true;
    m_slow = false;
    m_lostAt = now;
    m_next = FastInterval;
}

double ReconnectSchedule::interval(double now) {
    // Once slow, for good: a loss longer than a day must not look like a fresh one.
    if (!m_slow && ElapsedSeconds(m_lostAt, now) >= FastPeriod) m_slow = true;
    return m_slow ? SlowInterval : FastInterval;
}

void ReconnectSchedule::trying(double now) {
    if (!m_active) lost(now);
    const double at = ElapsedSeconds(m_lostAt, now);
    const double step = interval(now);
    // Counted from the loss, so the time since midnight never wraps it by more than a day.
    m_next = at + step;
    if (m_slow) {
        // Measured from this try, but from a point at most a day after the loss.
        m_lostAt = now;
        m_next = step;
    }
}

bool ReconnectSchedule::due(double now) const {
    return m_active && ElapsedSeconds(m_lostAt, now) >= m_next;
}

int ReconnectSchedule::secondsToNext(double now) const {
    if (!m_active) return 0;
    const double left = m_next - ElapsedSeconds(m_lostAt, now);
    return left > 0 ? int(std::ceil(left - 1e-9)) : 0;
}

} // namespace tamrix
