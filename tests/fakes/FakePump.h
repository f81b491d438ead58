// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeClock.h"
#include "platform/EventPump.h"

#include <functional>
#include <map>
#include <vector>

namespace tamrix::fakes {

// Event processing without an event loop: callbacks run "during event processing" at chosen
// moments of fake time; waiting advances the fake clock to the next due callback.
class FakePump : public EventPump {
public:
    explicit FakePump(FakeClock& clock) : m_clock(clock) {}

    // Runs fn in the next processPending() (or wait), once.
    void duringProcessing(std::function<void()> fn) { schedule(0, std::move(fn)); }
    // Runs fn once the fake clock has advanced by `afterSeconds` from now.
    void schedule(double afterSeconds, std::function<void()> fn) {
        m_due.emplace(m_clock.elapsed() + afterSeconds, std::move(fn));
    }
    bool hasScheduled() const { return !m_due.empty(); }
    // Runs fn in the next processPending() only (not in a wait), once.
    void atNextProcessPending(std::function<void()> fn) { m_onProcess.push_back(std::move(fn)); }

    void processPending() override {
        ++m_processCount;
        auto now = std::move(m_onProcess);
        m_onProcess.clear();
        for (auto& fn : now) fn();
        runDue();
    }
    void waitForEvents(int msLeft) override {
        ++m_waitCount;
        const double deadline = m_clock.elapsed() + msLeft / 1000.0;
        const double next = m_due.empty() ? deadline : std::min(deadline, m_due.begin()->first);
        if (next > m_clock.elapsed()) m_clock.advance(next - m_clock.elapsed());
        runDue();
    }
    int processCount() const { return m_processCount; }
    int waitCount() const { return m_waitCount; }

private:
    void runDue() {
        // Callbacks may schedule more; take them one at a time in time order.
        while (!m_due.empty() && m_due.begin()->first <= m_clock.elapsed() + 1e-12) {
            auto fn = std::move(m_due.begin()->second);
            m_due.erase(m_due.begin());
            fn();
        }
    }

    FakeClock& m_clock;
    std::multimap<double, std::function<void()>> m_due;
    std::vector<std::function<void()>> m_onProcess;
    int m_processCount = 0;
    int m_waitCount = 0;
};

} // namespace tamrix::fakes
