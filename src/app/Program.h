// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramWindows.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Link.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/NoDataLogRecorder.h"
#include "monitor/core/NoLivePlot.h"
#include "monitor/core/SettingsStore.h"
#include "monitor/core/ViewSettings.h"
#include "platform/MessageHelpViewer.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SignalWatcher.h"
#include "platform/SystemClock.h"

#include <QString>
#include <memory>

namespace tamrix {

class frmMain;
class frmStatus;

// The program's long-lived objects, built once and wired together: what main() runs, and what
// a test builds to run the program the same way.
class Program {
public:
    // `iniPath` is the settings file; `dialogs` shows every box of the program.
    Program(const QString& iniPath, Dialogs& dialogs);
    ~Program();

    // Loads the window; false when nothing is left to run (it was closed while it started).
    // From here on, SIGTERM, SIGINT, SIGHUP and the end of the desktop session close the
    // window as File, Exit does: the settings are saved and a run's log is ended.
    bool start();

    frmMain& window() { return *m_window; }
    Link& link() { return m_link; }

    // Fill the program's objects from the settings file, and write them back in one write; a
    // file that cannot be read or written is reported once in a message naming it. The
    // window loads them at start and saves them when it closes.
    void loadSettings();
    void saveSettings();

private:
    void report(const QString& problem);
    void closeOnShutdownRequests();

    QString m_iniPath;
    Dialogs& m_dialogs;
    QtEventPump m_pump;
    SystemClock m_clock;
    QtSerialPort m_serial;
    QtTcpClient m_tcp;
    Link m_link;
    FilmTable m_films;
    Instrument m_cmds;
    History m_history;
    DataLogSettings m_dataLog;
    ViewSettings m_view;
    QString m_dbFile = defaultDatabaseFile();
    ProgramSettings m_settings;
    NoLivePlot m_plot;
    NoDataLogRecorder m_recorder;
    ProgramWindows m_windows;
    MessageHelpViewer m_help;
    frmStatus* m_status; // owned by the window once it exists
    std::unique_ptr<frmMain> m_window;
    SignalWatcher m_shutdownSignals;
};

} // namespace tamrix
