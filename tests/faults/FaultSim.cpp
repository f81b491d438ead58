// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultSim.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/types.h>

namespace tamrix::faults {

// Runs the simulator as a child process and steers it through its standard input. start() passes
// the transport, checks the line that comes back and pauses the faults through control(), which
// the caller can use afterwards to switch them. kill() keeps the arguments, pty path and port, so
// a later start() comes up at the same address.
FaultSim::FaultSim(QStringList arguments, QString ptyPath)
    : m_arguments(std::move(arguments)), m_ptyPath(std::move(ptyPath)) {}

bool FaultSim::start() {
    const QStringList where = m_ptyPath.isEmpty()
                                  ? QStringList{"--tcp", QStringLiteral("127.0.0.1:%1").arg(m_port)}
                                  : QStringList{"--pty", m_ptyPath};
    const QString line = m_process.start(where + m_arguments + QStringList{"--control"});
    const QString expected =
        m_ptyPath.isEmpty() ? QStringLiteral("tcp 127.0.0.1:") : QStringLiteral("pty ") + m_ptyPath;
    if (!line.startsWith(expected)) {
        m_error =
            QStringLiteral("the simulator said \"%1\" (%2)")
                .arg(line,
                     QString::fromLocal8Bit(m_process.process().readAllStandardError()).trimmed());
        return false;
    }
    if (m_ptyPath.isEmpty()) m_port = quint16(line.section(QLatin1Char(':'), -1).toUInt());
    // The faults wait for the cell's moment.
    return control("faults off", "faults off");
}

bool FaultSim::control(const QByteArray& line, const QByteArray& answer) {
    QProcess& p = m_process.process();
    p.write(line + '\n');
    p.waitForBytesWritten(2000);
    const QString got = m_process.readLine(5000);
    if (got.toLocal8Bit() == answer) return true;
    m_error =
        QStringLiteral("control \"%1\" was answered \"%2\"").arg(QString::fromLocal8Bit(line), got);
    return false;
}

void FaultSim::kill() {
    QProcess& p = m_process.process();
    const qint64 pid = p.processId();
    // A pid of 0 means no process is running; passed on, it would signal this program's whole
    // process group.
    if (pid > 0) ::kill(pid_t(pid), SIGKILL);
    p.waitForFinished(5000);
    // The dead simulator's link would lead to whichever pty takes its number next, another
    // cell's perhaps; it goes, as a pulled adapter's device node would.
    if (!m_ptyPath.isEmpty() && QFileInfo(m_ptyPath).isSymLink()) QFile::remove(m_ptyPath);
}

} // namespace tamrix::faults
