// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramWindows.h"
#include "charts/core/LiveCharts.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Link.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/NoDataLogRecorder.h"
#include "monitor/core/SettingsStore.h"
#include "monitor/core/ViewSettings.h"
#include "platform/MessageHelpViewer.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace tamrix {

class ChartPanel;
class frmGraphSet;
class frmMain;
class frmStatus;

// The program's long-lived objects, built once and wired together: what main() runs, and what
// a test builds to run the program the same way.
class Program {
public:
    // `iniPath` is the settings file, in the program's folder, which also holds the chart
    // files; `dialogs` shows every box of the program.
    Program(const QString& iniPath, Dialogs& dialogs);
    ~Program();

    // Loads the window; false when nothing is left to run (it was closed while it started).
    bool start();

    frmMain& window() { return *m_window; }
    Link& link() { return m_link; }
    LiveCharts& charts() { return m_plot; }
    ChartPanel& chartPanel() { return *m_chartPanel; }
    History& history() { return m_history; }
    Instrument& instrument() { return m_cmds; }

private:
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
    QString m_dbFile = QStringLiteral("Monitor.mdb");
    ProgramSettings m_settings;
    ChartPanel* m_chartPanel; // owned by the window once it exists
    LiveCharts m_plot;
    NoDataLogRecorder m_recorder;
    ProgramWindows m_windows;
    MessageHelpViewer m_help;
    frmStatus* m_status; // owned by the window once it exists
    std::unique_ptr<frmMain> m_window;
    QPointer<frmGraphSet> m_graphSet;
};

} // namespace tamrix
