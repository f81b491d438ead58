// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ReconnectSchedule.h"
#include "monitor/ReadoutDisplay.h"
#include "monitor/core/NoMonitorObserver.h"
#include "monitor/core/RunMode.h"
#include "monitor/core/Sample.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tamrix {

class Clock;
class DataLogRecorder;
class Dialogs;
class EventPump;
class Instrument;
class Link;
class LivePlot;
class MainView;
class ProgressWindow;
struct DataLogSettings;
struct History;
struct ViewSettings;

// What the main window's logic works on; built once by the program, by tests with fakes.
struct MonitorParts {
    Link& link;
    Instrument& cmds;
    History& history;
    DataLogSettings& dataLog;
    ViewSettings& viewSettings;
    LivePlot& plot;
    DataLogRecorder& recorder;
    ProgressWindow& progress;
    Dialogs& dialogs;
    const Clock& clock;
    EventPump& pump;
    // Fill and keep the settings objects above (the view settings among them) from the file.
    std::function<void()> loadSettings = [] {};
    std::function<void()> saveSettings = [] {};
    // Told of readings, runs, film changes, the link state and the end of each tick; none:
    // nobody is.
    MonitorObserver* observer = nullptr;
    // Follow every filed reading after the window's own followers (history, read-outs,
    // publisher, charts, data log), in this order.
    std::vector<SampleSink*> followers;
};

// The main window without its widgets: start-up and shutdown, the film list, the 250 ms update
// cycle, the run mode and the operator's requests. Buttons only raise flags; the next tick
// carries them out while the link is idle. While the instrument is off line, the ticks try to
// reach it again ([CommSettings] AutoReconnect), and the status bar tells how the link stands.
class MonitorController {
public:
    MonitorController(const MonitorParts& parts, MainView& view);

    // false: the window was loaded while closing, so the program must end instead.
    bool Form_Load();
    // Every way the program ends must come through here (the close box and File > Exit do;
    // signals and the end of the desktop session are to be routed to the window's close), so
    // that a logged run gets its end block.
    void Form_QueryUnload();
    void InitForm();

    void cboFilms_Click() { FilmChangePending = true; }
    void cmdShutter_Click() { ShutterTogglePending = true; }
    void cmdStartStop_Click() { StartStopPending = true; }
    void cmdZero_Click() { ZeroPending = true; }

    void tmrUpdate_Timer();

    using Mode = tamrix::RunMode;
    Mode RunMode() const { return m_runMode; }
    // Runs the transition even when m equals the current mode; once closing, the mode stays.
    void setRunMode(Mode m);
    // Whether the update timer should run in a mode that polls: while online, and while off
    // line when the ticks are to reconnect.
    bool timerWanted() const;
    // The status bar says how the link stands now (after the communications were set up).
    void showLinkState();

    // The chart shown (1..4) with its View menu mark; other values are kept but show none.
    qint16 Graph() const;
    void setGraph(qint16 g);

    // True when a reading was filed; a failed one leaves everything as it was and marks the
    // read-outs as not current.
    bool ReadTamrix();
    void ZeroAll();

    ReadoutDisplay& readouts() { return m_readouts; }

    bool FilmChangePending = false;
    bool ZeroPending = false;
    bool ShutterTogglePending = false;
    bool StartStopPending = false;
    // No reading yet at start, which counts as closed.
    std::optional<qint16> ShutterState;

private:
    bool closing() const { return m_runMode == Mode::Closing; }
    bool shutterReadsClosed() const { return ShutterState.value_or(0) == 0; }
    // A tick of a run that filed no reading tells the charts so.
    void readingMissed();
    // The tick after a timeout: connect again; off line when that fails.
    void reconnect();
    // A tick while off line: the next try when it is due.
    void retryWhileOffLine();
    void wentOffLine();
    void cameBack();
    QString versionCaption() const;
    // The start-up's reads (MonitorStartupReads.cpp): a film or a parameter group that fails is
    // asked once more; what still fails is told without waiting, and the rest is read anyway.
    void readFilmList();
    // Why film i could not be read after its second try; empty when it was read. `gone`: it
    // went unanswered twice, so the instrument is away.
    QString readListFilm(int i, bool* gone);
    void readSystemParameters();
    void changeFilm();
    void reportUnreadable(const QString& headline, const std::exception& e);
    MonitorObserver& observer() { return m_parts.observer ? *m_parts.observer : m_noObserver; }
    void runEnded(bool logged, bool closing);
    void readFilmsAfterTick();

    MonitorParts m_parts;
    MainView& m_view;
    ReadoutDisplay m_readouts;
    // Everything a filed reading goes to.
    SampleSinks m_samples;
    Mode m_runMode = Mode::Off;
    // Set while a tick or the film list read runs: a timer event delivered by the event
    // processing inside them must not start another cycle.
    bool m_cycleRunning = false;
    ReconnectSchedule m_schedule;
    bool m_reconnecting = false; // a try runs
    NoMonitorObserver m_noObserver;
    QDateTime m_runStartedAt;
};

} // namespace tamrix
