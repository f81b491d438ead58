// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tamrix::sim {

// A tamrix-sim process for a test: started with arguments, always stopped by the destructor.
class SimProcess {
public:
    ~SimProcess() { stop(); }

    static QString program();

    // Starts it and returns the first line it prints (empty when none came within the bound).
    QString start(const QStringList& arguments);
    // Next stdout line, waiting at most the bound.
    QString readLine(int timeoutMs = 5000);
    // SIGTERM, then a bounded wait; killed if it does not end. True when it ended by itself.
    bool stop();
    // Waits for it to end by itself, at most the bound.
    bool waitForExit(int timeoutMs);

    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace tamrix::sim
