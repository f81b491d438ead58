// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimProcess.h"

#include <QString>
#include <QStringList>

namespace tamrix::faults {

// The simulator of one cell: started with its faults paused, told to start and end them
// through its control lines, killed by its PID and started again on the same port or pty.
class FaultSim {
public:
    // `arguments` without the transport; `ptyPath` empty for TCP.
    FaultSim(QStringList arguments, QString ptyPath);

    // Starts it (on a free port the first time, on the same one after a kill). False, with the
    // reason in error(), when it did not come up.
    bool start();
    // Sends a control line and waits (bounded) for its answer; false when another came.
    bool control(const QByteArray& line, const QByteArray& answer);
    // SIGKILL to the simulator's PID, and the wait for its end. Its pty link goes with it.
    void kill();
    void stop() { m_process.stop(); }

    quint16 port() const { return m_port; }
    const QString& error() const { return m_error; }

private:
    sim::SimProcess m_process;
    QStringList m_arguments;
    QString m_ptyPath;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace tamrix::faults
