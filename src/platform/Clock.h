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
};

} // namespace tamrix
