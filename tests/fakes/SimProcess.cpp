// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimProcess.h"

#include "TestPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tamrix::sim {

// Runs a child process over QProcess and reads its standard output a line at a time. Starting
// hands back the first line through the same bounded read used afterwards, so a caller sees an
// empty string both for a failed start and for a line that did not come.
QString SimProcess::program() {
    return fakes::executablePath("tamrix-sim");
}

QString SimProcess::start(const QStringList& arguments) {
    m_process.setProgram(program());
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) return {};
    return readLine();
}

QString SimProcess::readLine(int timeoutMs) {
    // A line counts only once its newline has arrived. If the process ends early the wait stops,
    // but a complete line already buffered is still returned.
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine() && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_process.canReadLine()) return {};
    return QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

bool SimProcess::waitForExit(int timeoutMs) {
    // The state is tested first because waitForFinished returns false for a process that has
    // already finished.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

bool SimProcess::stop() {
    if (m_process.state() == QProcess::NotRunning) return true;
    m_process.terminate();
    if (m_process.waitForFinished(3000)) return true;
    m_process.kill();
    m_process.waitForFinished(3000);
    return false;
}

} // namespace tamrix::sim
