// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

namespace tamrix::fakes {

struct ConsoleOutcome {
    int exitCode = -1; // -1 too when it did not start or did not end in time
    QByteArray out, err;
};

// tamrix-console run to its end with `input` on its standard input, which is then closed. This
// process's events are served meanwhile, so that a responder or server inside the test can
// answer it; one that has not ended after `timeoutMs` is killed.
inline ConsoleOutcome runConsole(const QStringList& args, const QByteArray& input = {},
                                 int timeoutMs = 20000) {
    QProcess p;
    p.start(executablePath("tamrix-console"), args);
    if (!p.waitForStarted(5000)) return {};
    p.write(input);
    p.closeWriteChannel();
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace tamrix::fakes
