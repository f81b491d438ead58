// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <functional>

namespace tamrix::fakes {

// Runs the event loop until `done` holds or `boundMs` have passed; whether it holds.
inline bool spinUntil(const std::function<bool()>& done, int boundMs) {
    const QDeadlineTimer deadline(boundMs);
    while (!done() && !deadline.hasExpired()) QTest::qWait(20);
    return done();
}

} // namespace tamrix::fakes
