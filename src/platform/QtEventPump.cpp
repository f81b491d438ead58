// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtEventPump.h"

#include <QCoreApplication>

namespace tamrix {

QtEventPump::QtEventPump() {
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::processPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ran();
}

bool QtEventPump::yieldToEvents() {
    // Each pass of the loop is a system call; one that ended a moment ago found all there was
    // then, and the wait that follows finds the rest.
    if (m_sinceRun.isValid() && m_sinceRun.nsecsElapsed() < RecentNs) return false;
    processPending();
    return true;
}

void QtEventPump::waitForEvents(int msLeft) {
    if (msLeft <= 0) {
        processPending();
        return;
    }
    // The timer guarantees a wake-up by the deadline; data on a socket or port wakes it sooner.
    // One still running that fires before this deadline serves as well (an early wake-up only
    // costs the caller another round), and keeping it spares the heap block a new one takes.
    const int left = m_deadline.isActive() ? m_deadline.remainingTime() : -1;
    if (left <= 0 || left > msLeft) m_deadline.start(msLeft);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ran();
}

} // namespace tamrix
