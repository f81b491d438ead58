// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunRecorder.h"

#include "commands/Instrument.h"
#include "link/Link.h"
#include "monitor/core/LinkStateText.h"
#include "platform/Dialogs.h"
#include "support/TextRoutines.h"

#include <QDir>
#include <QSysInfo>

namespace tamrix {

// Turns the update cycle's callbacks into a recorded run. runStarted() opens a waiting archive and
// begins the run, sampleFiled() queues readings and commits them when due, and runEnded() closes
// the run. The other callbacks add events, stamped with the time of the last filed reading. Link,
// shutter and log states are remembered between calls, so that only a change makes an event.
RunRecorder::RunRecorder(const RunRecorderParts& parts) : m_p(parts) {
    m_monotonic.start();
}

RunRecorder::~RunRecorder() = default;

QString RunRecorder::open(const QString& path) {
    // Opening directly cancels a waiting archive, and a waiting one that fails is not tried again
    // on every tick.
    m_pendingPath.clear();
    return m_store.open(path, RunStore::Access::Record);
}

void RunRecorder::openPending() {
    if (m_pendingPath.isEmpty()) return;
    // A copy is needed: open() clears m_pendingPath, which would empty the path it was passed by
    // reference. The copy also names the file in the notice, as a failed open leaves the store
    // without a path.
    const QString path = m_pendingPath;
    tell(open(path), path);
}

double RunRecorder::elapsed() const {
    return m_lastElapsed;
}

void RunRecorder::tell(const QString& problem, const QString& where) {
    // From the update cycle: told without waiting, so the run and its log go on.
    if (!problem.isEmpty())
        m_p.dialogs.notify(
            {problem, applicationTitle(), MsgIcon::Exclamation, QDir::toNativeSeparators(where)});
}

void RunRecorder::event(const QString& kind, const QString& text) {
    if (!m_store.currentRun()) return;
    m_store.addEvent({elapsed(), kind, text});
}

QString RunRecorder::setRunNotes(const QString& operatorName, const QString& notes) {
    // Kept even with no run. The operator then goes into the next run, while runStarted() clears
    // the notes.
    m_operator = operatorName;
    m_notes = notes;
    if (!m_store.currentRun()) return {};
    event(EventKind::Note, notes);
    return m_store.setOperatorAndNotes(m_store.currentRun(), operatorName, notes);
}

void RunRecorder::runStarted(int, const FilmRecord& film) {
    // A run started before the archive was wanted is recorded from its first reading on.
    openPending();
    if (!m_store.isOpen()) return;
    RunInfo run;
    run.started = QDateTime::currentDateTimeUtc();
    run.instrumentVersion = QString::fromLatin1(trimBlanks(m_p.link.Comm_GetVersion()));
    run.linkText = m_linkText;
    run.sensorCount = m_p.link.Comm_GetSensorCount();
    run.film = film;
    run.sys = m_p.cmds.SysParam;
    run.programVersion = m_p.programVersion;
    run.host = QSysInfo::machineHostName();
    // The operator stays at the instrument from run to run; notes are the run's own.
    m_notes.clear();
    run.operatorName = m_operator;
    m_zeroOffset = 0;
    m_lastElapsed = 0;
    // A log failure already present at START is the baseline, so it is not entered as an event of
    // this run.
    m_logFailure = m_p.logFailure();
    tell(m_store.beginRun(run));
    // The shutter opened with START is the run's first opening.
    if (m_shutter.value_or(0) > 0) event(EventKind::ShutterOpen, {});
}

void RunRecorder::sampleFiled(const Sample& s) {
    if (s.mode != RunMode::Running || !m_store.currentRun()) return;
    // Keeps the lowest s.current bits of Fresh: with 3, the mask is 7.
    const int read = s.readings.Fresh & ((1 << s.current) - 1);
    ReadingRow row = ReadingRow::of(s.readings, s.sensors, read);
    // After a Zero at 100 s the sample's time restarts, so a sample at 2 s is stored as 102 s.
    row.elapsed = m_zeroOffset + s.time;
    m_lastElapsed = row.elapsed;
    m_store.appendReading(row);
    const QString logFailure = m_p.logFailure();
    if (logFailure != m_logFailure && !logFailure.isEmpty()) event(EventKind::LogError, logFailure);
    m_logFailure = logFailure;
    tell(m_store.flushIfDue(double(m_monotonic.elapsed()) / 1000.0));
}

void RunRecorder::runEnded(int, const FilmRecord&, const RunEnd& end) {
    if (!m_store.currentRun()) return;
    // Taken now because endRun() resets the current run to 0, and runClosed needs the id.
    const qint64 id = m_store.currentRun();
    // A signal outranks closing, so a program ended by a signal records Signal even when
    // end.closing is set.
    const RunEndReason reason = m_onSignal    ? RunEndReason::Signal
                                : end.closing ? RunEndReason::Close
                                              : RunEndReason::Stop;
    m_onSignal = false;
    const QString problem = m_store.endRun(reason, QDateTime::currentDateTimeUtc(), end.duration);
    tell(problem);
    if (problem.isEmpty() && runClosed) runClosed(id, reason);
}

void RunRecorder::filmChanged(int number, const FilmRecord& film) {
    event(EventKind::FilmChange, QStringLiteral("%1 %2").arg(number).arg(film.FilmName.trimmed()));
}

void RunRecorder::linkStateShown(const LinkStateView& v, int) {
    m_linkText = linkStateSourceText(v);
    // The first state shown only sets the baseline; an event needs an earlier state to differ
    // from.
    if (m_online && *m_online != v.online)
        event(v.online ? EventKind::LinkBack : EventKind::LinkLost, m_linkText);
    m_online = v.online;
}

void RunRecorder::ticked(bool) {
    // After the first reading, not before it: opening the archive loads SQLite.
    openPending();
    if (m_store.currentRun()) tell(m_store.flushIfDue(double(m_monotonic.elapsed()) / 1000.0));
}

void RunRecorder::zeroed() {
    // The event comes first, at the time of the last reading. That time already includes earlier
    // offsets, so repeated Zeros add up.
    event(EventKind::Zero, {});
    m_zeroOffset = m_lastElapsed;
}

void RunRecorder::shutterRead(qint16 state) {
    if (state == Instrument::NoShutterReading) return;
    // Only the change between open and closed counts: going from 1 to 2 makes no event.
    if (m_shutter && (*m_shutter > 0) != (state > 0))
        event(state > 0 ? EventKind::ShutterOpen : EventKind::ShutterClose, {});
    // Kept outside runs too, as runStarted() uses it to enter a shutter that is already open.
    m_shutter = state;
}

} // namespace tamrix
