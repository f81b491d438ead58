// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix {

// Nested event processing on the one GUI thread. A transaction waits here, so ticks, clicks
// and menu commands run in the middle of it.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs what is pending now and returns without waiting.
    virtual void processPending() = 0;
    // Sleeps in the event loop until something happens (data, a timer, input) or msLeft passes.
    virtual void waitForEvents(int msLeft) = 0;
};

} // namespace tamrix
