// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemClock.h"

namespace tamrix {

double SystemClock::secondsSinceMidnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace tamrix
