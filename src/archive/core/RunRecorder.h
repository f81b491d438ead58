// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"
#include "monitor/core/MonitorObserver.h"
#include "monitor/core/Sample.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <optional>

namespace tamrix {

class Dialogs;
class Instrument;
class Link;

// What the recorder reads beside the update cycle's news.
struct RunRecorderParts {
    const Instrument& cmds; // system parameters, the shutter
    const Link& link;       // firmware version, sensor count
    Dialogs& dialogs;       // a failure, told once without waiting
    QString programVersion;
    // The data log's last write failure; empty while it writes.
    std::function<QString()> logFailure = [] { return QString(); };
};

// Records every run into the run archive, from START to its end, whatever the data log does:
// its readings each tick, its events, and its end. A failure is told once through a notice and
// the run goes on without waiting for the file.
class RunRecorder : public MonitorObserver, public SampleSink {
public:
    explicit RunRecorder(const RunRecorderParts& parts);
    ~RunRecorder() override;

    // Opens `path` as the recorder; what keeps it from use is returned (nothing is recorded).
    QString open(const QString& path);
    // Opens `path` when a run starts or openPending() is called, whichever comes first, so that
    // start-up reaches its first reading without loading SQLite; a failure is told then.
    void openLater(const QString& path) { m_pendingPath = path; }
    // Opens the archive given to openLater(), if it is still waiting.
    void openPending();
    bool isOpen() const { return m_store.isOpen(); }
    // Open, or waiting to open.
    bool isOpenOrPending() const { return isOpen() || !m_pendingPath.isEmpty(); }
    const RunStore& store() const { return m_store; }
    RunStore& store() { return m_store; }
    // The run being recorded; 0 when none.
    qint64 currentRun() const { return m_store.currentRun(); }

    // An event of the run from elsewhere (an alarm raised, cleared or acknowledged), at the
    // run's elapsed time; nothing while no run is recorded. `kind` as eventKindText() gives it,
    // or a kind of the caller's own.
    void event(const QString& kind, const QString& text);
    void event(EventKind kind, const QString& text) { event(eventKindText(kind), text); }

    // Operator and notes of the run being recorded (and the operator of the runs after it);
    // kept at once, and a note event. Returns what failed.
    QString setRunNotes(const QString& operatorName, const QString& notes);
    const QString& operatorName() const { return m_operator; }
    const QString& notes() const { return m_notes; }
    // What the archive told while its writes keep failing; empty while it records.
    QString failing() const { return m_store.failing(); }

    // The run that ends next ends because the program was told to end by a signal.
    void endingOnSignal() { m_onSignal = true; }
    // Called with the id and the end of each run it closed.
    std::function<void(qint64 run, RunEndReason reason)> runClosed;

    void sampleFiled(const Sample& s) override;
    void readingFiled(const Readings&, int, RunMode) override {}
    void runStarted(int number, const FilmRecord& film) override;
    void runEnded(int number, const FilmRecord& film, const RunEnd& end) override;
    void filmChanged(int number, const FilmRecord& film) override;
    void linkStateShown(const LinkStateView& v, int sensors) override;
    void zeroed() override;
    void shutterRead(qint16 state) override;
    // Keeps what the run gathered at most a second behind, also through ticks without a reading.
    void ticked(bool filed) override;

private:
    double elapsed() const;
    void tell(const QString& problem, const QString& where);
    void tell(const QString& problem) { tell(problem, m_store.path()); }

    RunRecorderParts m_p;
    RunStore m_store;
    QString m_pendingPath;
    QElapsedTimer m_monotonic;
    QString m_linkText;
    std::optional<bool> m_online;
    std::optional<qint16> m_shutter;
    QString m_operator, m_notes;
    QString m_logFailure;
    // The run clock starts again at a Zero; the archive's stays the time since START.
    double m_zeroOffset = 0;
    double m_lastElapsed = 0;
    bool m_onSignal = false;
};

} // namespace tamrix
