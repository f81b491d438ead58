// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"

#include <QtGlobal>

namespace tamrix {

// The local time of day, worked out from a monotonic count read without a system call. The time
// zone is consulted only to set the offset between the two: at the first call, once a minute,
// at local midnight and at the zone's next change of offset (summer time), never on every call.
// Between two settings the time of day never runs backwards by a drift of the clocks; a real
// step (summer time ending, the clock set back) shows as it did on the system clock.
class SystemClock : public Clock {
public:
    // One reading of the local time of day, with the monotonic count taken at the same moment.
    struct LocalReading {
        qint64 monotonicNs = 0;
        double secondsSinceMidnight = 0;
        double secondsToZoneChange = 0; // until the offset from UTC next changes; < 0: not known
    };
    // Where the clock reads its time; the system's own by default, a fake in tests.
    class TimeSource {
    public:
        virtual ~TimeSource() = default;
        virtual qint64 monotonicNs() const = 0;
        // Reads the time zone afresh.
        virtual LocalReading localTime() const = 0;
    };

    SystemClock();
    // `source` must outlive the clock.
    explicit SystemClock(const TimeSource& source);

    double secondsSinceMidnight() const override;
    QDateTime now() const override;
    // The monotonic count alone: no offset to keep, and a clock set back stretches no deadline.
    double monotonicSeconds() const override;

    // How long an offset is trusted at most.
    static constexpr double RecheckSeconds = 60;
    // A reading that lags what the clock has already told by less than this is drift: the
    // clock holds its value until the reading catches up instead of running back.
    static constexpr double DriftSeconds = 2;

private:
    double told(qint64 mono) const; // unwrapped: from the base's time of day on
    void setOffset() const;

    const TimeSource& m_source;
    mutable bool m_set = false;
    mutable qint64 m_baseMono = 0;
    mutable double m_baseSeconds = 0;
    mutable double m_holdAt = 0; // the least value to tell until the count reaches it
    mutable qint64 m_validUntil = 0;
};

} // namespace tamrix
