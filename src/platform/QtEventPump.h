// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/EventPump.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tamrix {

// The Qt event loop as the program's pump. A wait costs the loop's own poll and nothing on the
// heap: its deadline timer is kept running from one wait to the next while it still fires in
// time for the new one.
class QtEventPump : public EventPump {
public:
    QtEventPump();

    void processPending() override;
    // Skipped when the loop ran less than RecentNs ago.
    bool yieldToEvents() override;
    void waitForEvents(int msLeft) override;

    static constexpr qint64 RecentNs = 1'000'000;

private:
    void ran() { m_sinceRun.start(); }

    QTimer m_deadline;
    QElapsedTimer m_sinceRun; // since event processing last ended
};

} // namespace tamrix
