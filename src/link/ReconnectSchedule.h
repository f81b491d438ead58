// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix {

// When to try again to reach an instrument that is away: every 2 s for the first minute after
// the loss, then every 10 s. Times are seconds since midnight; a loss may span midnight.
class ReconnectSchedule {
public:
    static constexpr double FastInterval = 2;
    static constexpr double SlowInterval = 10;
    static constexpr double FastPeriod = 60;

    // The instrument was found away at `now`; the first try is due one interval later.
    void lost(double now);
    // A try begins at `now`; the next is due one interval after it.
    void trying(double now);
    void clear() { m_active = false; }

    bool active() const { return m_active; }
    bool due(double now) const;
    // Whole seconds until the next try, rounded up; 0 when it is due.
    int secondsToNext(double now) const;

private:
    double interval(double now);

    bool m_active = false;
    bool m_slow = false; // the first minute is over
    double m_lostAt = 0;
    double m_next = 0; // seconds after m_lostAt
};

} // namespace tamrix
