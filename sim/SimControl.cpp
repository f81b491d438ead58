// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimControl.h"

#include "FaultPlan.h"
#include "SimPty.h"

#include <cerrno>
#include <unistd.h>

namespace tamrix::sim {

// Reads control lines from a descriptor and answers them through the output callback. The notifier
// wakes a read, the bytes gather in m_pending until a line break completes a line, and execute()
// acts before it answers. The fault plan and the pty are borrowed, so they must outlive this
// object.
SimControl::SimControl(FaultPlan& faults, SimPty* pty, Output output, QObject* parent)
    : QObject(parent), m_faults(faults), m_pty(pty), m_output(std::move(output)) {}

void SimControl::listen(int fd) {
    m_fd = fd;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimControl::onReadable);
}

void SimControl::onReadable() {
    char buffer[512];
    // One read per wake-up; the notifier fires again while more is waiting.
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
        // The end of the input (or an error): no more control, the simulator runs on.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, n);
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        // Trimming also removes the carriage return of a CR LF line end; blank lines get no
        // answer.
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        if (!line.isEmpty()) execute(line);
    }
    // A line never ended is no command; keep the buffer bounded.
    if (m_pending.size() > 4096) m_pending.clear();
}

void SimControl::execute(const QByteArray& line) {
    if (line == "faults off" || line == "faults on") {
        // The sense is inverted: "faults off" sets paused to true.
        m_faults.setPaused(line == "faults off");
        m_output(line);
    } else if (line == "hangup" && m_pty) {
        m_pty->hangUp();
        m_output(line);
    } else if (line == "plug" && m_pty) {
        QString error;
        const QString path = m_pty->linkPath();
        if (m_pty->open(path, &error))
            m_output("pty " + path.toLocal8Bit());
        else
            m_output("error plug: " + error.toLocal8Bit());
    } else {
        // "hangup" and "plug" also end here when there is no pty.
        m_output("error " + line);
    }
}

} // namespace tamrix::sim
