// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/ReportMaker.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimerEvent>

namespace tamrix {

// Runs the console program once per report, one process at a time, and turns its exit and output
// into a signal. `make` queues a request and `startNext` launches it with a timer beside it. A
// process that exits arrives in `finish`; one that cannot start or takes too long goes to `fail`,
// as does an exit that yields no report. Both ends clear the process and the timer, emit their
// signal and turn to the queue. `m_current` holds the request in progress, from which they take
// the run number.
ReportMaker::ReportMaker(QString consoleProgram, QObject* parent, int timeoutMs)
    : QObject(parent), m_console(std::move(consoleProgram)), m_timeoutMs(timeoutMs) {}

ReportMaker::~ReportMaker() {
    if (m_process) {
        // Disconnected before the kill, so that the dying process does not call back into an
        // object under destruction. The wait gives it up to 2 s to end before its QProcess is
        // deleted.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

void ReportMaker::make(const Request& request) {
    m_queue.push_back(request);
    if (!busy()) startNext();
}

void ReportMaker::startNext() {
    if (m_queue.empty()) return;
    m_current = m_queue.front();
    m_queue.pop_front();
    QStringList args{QStringLiteral("report"), QString::number(m_current.run),
                     QStringLiteral("--archive"), m_current.archive};
    // A named file wins over the folder.
    if (!m_current.file.isEmpty())
        args << QStringLiteral("-o") << m_current.file;
    else
        args << QStringLiteral("--folder") << m_current.folder;
    if (m_current.reference > 0)
        args << QStringLiteral("--reference") << QString::number(m_current.reference);
    if (!m_current.language.isEmpty() && m_current.language != QLatin1String("en"))
        args << QStringLiteral("--lang") << m_current.language;

    m_process = std::make_unique<QProcess>();
    // Starts from the full environment of this process, so the child differs only in the variable
    // set below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The report is drawn, never shown: no display is needed.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process->setProcessEnvironment(env);
    connect(m_process.get(), &QProcess::finished, this, &ReportMaker::finish);
    // QProcess sends no `finished` when the start fails, so that case is handled here. Other
    // errors are ignored: a crash also arrives in `finish`, and handling it here as well would
    // report it twice.
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            fail(QCoreApplication::translate("ReportMaker", "%1 could not be started (%2)")
                     .arg(m_console, m_process->errorString()));
    });
    // Set before the start, so that a failure reported from within `start` finds its timer to
    // stop.
    m_timer = startTimer(m_timeoutMs);
    m_process->start(m_console, args);
}

void ReportMaker::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_timer || !m_process) return;
    // Without this the kill would reach `finish` and be reported as a crash instead of a timeout.
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(2000);
    fail(QCoreApplication::translate("ReportMaker", "it took longer than %1 s")
             .arg(m_timeoutMs / 1000.0));
}

void ReportMaker::finish(int exitCode, QProcess::ExitStatus status) {
    // Trimmed so that a closing newline does not leave an empty last line: the last line is taken
    // as the report's path, and anything printed before it is passed over.
    const QString out = QString::fromLocal8Bit(m_process->readAllStandardOutput()).trimmed();
    // The console's own messages, without what Qt says on the side.
    QStringList said;
    const QString prefix = QStringLiteral("tamrix-console: ");
    for (const QString& line :
         QString::fromLocal8Bit(m_process->readAllStandardError()).split(u'\n'))
        if (line.startsWith(prefix)) said << line.mid(prefix.size()).trimmed();
    QString err = said.join(u' ');
    // Success also needs some output. An exit status of 0 without a path falls through to the
    // failure below.
    if (status == QProcess::NormalExit && exitCode == 0 && !out.isEmpty()) {
        const qint64 run = m_current.run;
        killTimer(m_timer);
        m_timer = 0;
        // This runs inside a signal of the process, so it must not be deleted here. `release`
        // makes the maker idle and `deleteLater` frees the object once control is back in the
        // event loop.
        m_process.release()->deleteLater();
        emit made(run, out.section(QLatin1Char('\n'), -1));
        startNext();
        return;
    }
    if (err.isEmpty())
        err = status == QProcess::NormalExit
                  ? QCoreApplication::translate("ReportMaker", "the console ended with status %1")
                        .arg(exitCode)
                  : QCoreApplication::translate("ReportMaker", "the console crashed");
    fail(err);
}

void ReportMaker::fail(const QString& why) {
    const qint64 run = m_current.run;
    if (m_timer) killTimer(m_timer);
    m_timer = 0;
    if (m_process) {
        m_process->disconnect(this);
        m_process.release()->deleteLater();
    }
    emit failed(run, QCoreApplication::translate("ReportMaker",
                                                 "The report of run %1 could not be made: %2")
                         .arg(run)
                         .arg(why));
    startNext();
}

} // namespace tamrix
