// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TimeUtil.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace tamrix {

// Measures elapsed time, waits while events keep running and formats timestamps. The wait gets its
// remaining time from ElapsedSeconds, which takes a start later than now as one midnight passed:
// 86390 to 5 gives 15 s.
double ElapsedSeconds(double start, double now) {
    if (start > now) return now + SecondsPerDay - start;
    return now - start;
}

void Delay(EventPump& pump, const Clock& clock, double seconds, const std::function<bool()>& done) {
    const double start = clock.monotonicSeconds();
    pump.processPending();
    for (;;) {
        if (done && done()) return;
        const double left = seconds - ElapsedSeconds(start, clock.monotonicSeconds());
        if (left <= 0) return;
        // Rounded up and at least 1 ms, so 0.0004 s left asks for 1 ms rather than 0.
        pump.waitForEvents(std::max(1, static_cast<int>(std::ceil(left * 1000.0))));
    }
}

QString isoTime(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // The sign is written separately: -12600 s gives 210 minutes, "-03:30".
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QLatin1Char(offset < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace tamrix
