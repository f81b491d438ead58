// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"
#include "support/TimeUtil.h"

#include <cmath>

namespace tamrix::fakes {

// A clock that moves only when told; crosses midnight on demand.
class FakeClock : public Clock {
public:
    explicit FakeClock(double startSecondsSinceMidnight = 12 * 3600.0,
                       QDate day = QDate(2026, 3, 14))
        : m_start(startSecondsSinceMidnight), m_day(day) {}

    double secondsSinceMidnight() const override {
        return std::fmod(m_start + m_elapsed, SecondsPerDay);
    }
    QDateTime now() const override {
        const double total = m_start + m_elapsed;
        const qint64 days = qint64(std::floor(total / SecondsPerDay));
        return QDateTime(m_day.addDays(days), QTime(0, 0))
            .addMSecs(qint64(std::fmod(total, SecondsPerDay) * 1000.0));
    }
    // Monotonic seconds since the fake was made.
    double elapsed() const { return m_elapsed; }
    void advance(double seconds) { m_elapsed += seconds; }
    void setTimeOfDay(double s) { m_start = s - m_elapsed; }

private:
    double m_start;
    double m_elapsed = 0;
    QDate m_day;
};

} // namespace tamrix::fakes
