// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtEventPump.h"

#include <QCoreApplication>
#include <QTimer>

namespace tamrix {

void QtEventPump::processPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::waitForEvents(int msLeft) {
    if (msLeft <= 0) {
        processPending();
        return;
    }
    // The timer guarantees a wake-up by the deadline; data on a socket or port wakes it sooner.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(msLeft);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace tamrix
