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
    // The same in the rounds of a loop that waits in between (the reply wait): a pump may skip
    // it when its event loop ran a moment ago, as the next wait runs whatever came meanwhile.
    // False when it was skipped: no event ran, and a clock read just before still holds.
    virtual bool yieldToEvents() {
        processPending();
        return true;
    }
    // Sleeps in the event loop until something happens (data, a timer, input) or msLeft passes.
    // May return sooner; callers check their own deadline.
    virtual void waitForEvents(int msLeft) = 0;
};

} // namespace tamrix
