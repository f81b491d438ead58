// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReadoutDisplay.h"

#include <QString>
#include <functional>
#include <optional>

namespace tamrix {

class DataLogRecorder;
class Dialogs;
class Instrument;
class Link;
class LivePlot;
class MainView;
class ProgressWindow;
struct DataLogSettings;
struct History;

// What the main window's logic works on; built once by the program, by tests with fakes.
struct MonitorParts {
    Link& link;
    Instrument& cmds;
    History& history;
    DataLogSettings& dataLog;
    LivePlot& plot;
    DataLogRecorder& recorder;
    ProgressWindow& progress;
    std::function<void()> loadSettings = [] {};
    std::function<void()> saveSettings = [] {};
};

// The main window without its widgets: start-up and shutdown, the film list, the 250 ms update
// cycle, the run mode and the operator's requests. Buttons only raise flags; the next tick
// carries them out while the link is idle.
class MonitorController {
public:
    MonitorController(const MonitorParts& parts, MainView& view);

    // false: the window was loaded while closing, so the program must end instead.
    bool Form_Load();
    void Form_QueryUnload();
    void InitForm();

    void cboFilms_Click() { FilmChangePending = true; }
    void cmdShutter_Click() { ShutterTogglePending = true; }
    void cmdStartStop_Click() { StartStopPending = true; }
    void cmdZero_Click() { ZeroPending = true; }

    void tmrUpdate_Timer();

    qint16 RunMode() const { return m_runMode; }
    // Runs the transition even when m equals the current mode.
    void setRunMode(qint16 m);

    void ReadTamrix();
    void ZeroAll();

    ReadoutDisplay& readouts() { return m_readouts; }

    bool FilmChangePending = false;
    bool ZeroPending = false;
    bool ShutterTogglePending = false;
    bool StartStopPending = false;
    // No reading yet at start, which counts as closed.
    std::optional<qint16> ShutterState;

private:
    bool shutterReadsClosed() const { return ShutterState.value_or(0) == 0; }
    void readFilmList();
    void readSystemParameters();
    void changeFilm();
    void reportUnreadable(const QString& headline, const std::exception& e);

    MonitorParts m_parts;
    MainView& m_view;
    ReadoutDisplay m_readouts;
    qint16 m_runMode = 0;
    // Set while a tick or the film list read runs: a timer event delivered by the event
    // processing inside them must not start another cycle.
    bool m_cycleRunning = false;
};

} // namespace tamrix
