// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

namespace tamrix {

class Clock {
public:
    virtual ~Clock() = default;
    // Time of day in seconds with fractions; wraps to 0 at midnight.
    virtual double secondsSinceMidnight() const = 0;
    virtual QDateTime now() const = 0;
    // Seconds on a clock that only runs forward, for deadlines and waits; a clock without one
    // of its own gives its time of day (ElapsedSeconds takes a midnight in its stride).
    virtual double monotonicSeconds() const { return secondsSinceMidnight(); }
};

} // namespace tamrix
