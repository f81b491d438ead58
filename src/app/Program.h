// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MonitorPublishing.h"
#include "app/ProgramAlarms.h"
#include "app/ProgramLab.h"
#include "app/ProgramWindows.h"
#include "app/RunReports.h"
#include "archive/core/RunRecorder.h"
#include "charts/core/LiveCharts.h"
#include "commands/Instrument.h"
#include "commsetup/core/CommandHistory.h"
#include "films/core/FilmRecord.h"
#include "lab/core/ArchiveBacklog.h"
#include "link/Link.h"
#include "link/UsbTransport.h"
#include "link/wiring/LinkWiring.h"
#include "monitor/core/AlarmSettings.h"
#include "monitor/core/DataLog.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/MonitorObservers.h"
#include "monitor/core/ServiceSettings.h"
#include "monitor/core/SettingsStore.h"
#include "monitor/core/ViewSettings.h"
#include "platform/QtEventPump.h"
#include "platform/SignalWatcher.h"
#include "platform/SystemClock.h"
#include "platform/widgets/HelpBrowser.h"
#include "publish/MqttPublisher.h"
#include "publish/core/MqttSettings.h"
#include "support/CErrHandler.h"
#include "support/ProgramFolders.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace tamrix {

class Shell;
class frmComm;
class frmFilm;
class ChartPanel;
class frmGraphSet;
class frmRuns;
class frmMain;
class frmStatus;

// What the program reaches the desktop through; main() hands in the real ones, tests fakes.
struct ProgramServices {
    Dialogs& dialogs; // every box of the program
    Shell& shell;     // opens documents (the data log) and starts programs
    // The console that draws run reports; empty: tamrix-console beside the program.
    QString reportConsole = {};
    // Where the run browser prints a report; none: the print dialog.
    ReportPrinters* reportPrinters = nullptr;
};

// The program's long-lived objects, built once and wired together: what main() runs, and what
// a test builds to run the program the same way.
class Program {
public:
    // `folders` says where the program's files are.
    Program(const ProgramFolders& folders, const ProgramServices& services);
    ~Program();

    // Prepares the per-user folders when they are used, then loads the window; false when
    // nothing is left to run (it was closed or told to end while it started). From here on,
    // SIGTERM, SIGINT, SIGHUP and the end of the desktop session close the window as File, Exit
    // does: the settings are saved and a run's log is ended.
    bool start();

    frmMain& window() { return *m_window; }
    Link& link() { return m_link; }
    // The film editor while it is open.
    frmFilm* filmEditor() const;
    // Where the settings, charts, films and log are kept, for the windows that show it.
    const ProgramFolders& folders() const { return m_folders; }
    const DataLogSettings& dataLog() const { return m_dataLog; }
    // The run archive: [Archive] File (a name without a folder lies in the data folder), else
    // Runs.sqlite in the data folder.
    QString archivePath() const;
    // File, Runs while it is open.
    frmRuns* runBrowser() const;

    // Fill the program's objects from the settings file, and write them back in one write; a
    // file that cannot be read or written is reported once in a message naming it. The
    // window loads them at start and saves them when it closes.
    void loadSettings();
    void saveSettings();
    // The USB transport the link uses for CommType 1: the instruments its last search found
    // (state().USBCount, USBSerList) for the communications window.
    UsbTransport& usb() { return *m_usb; }
    CErrHandler& errors() { return m_errors; }
    LiveCharts& charts() { return m_plot; }
    ChartPanel& chartPanel() { return *m_chartPanel; }
    History& history() { return m_history; }
    Instrument& instrument() { return m_cmds; }
    // Help, Help: the manual in the folders it is looked for in.
    HelpBrowser& help() { return m_help; }
    // Publishing to the lab's broker, with the [MQTT] settings it was last given.
    MqttPublisher& publisher() { return m_publisher; }
    // Records every run into the archive while [Archive] Enable is 1 (opened after start()'s
    // first reading, or at a run that starts before it).
    RunRecorder& runRecorder() { return m_runRecorder; }
    // The alarm rules, their banner and their news; `onEvent` takes each event for the run's
    // record.
    AlarmWatch& alarms() { return *m_alarms; }
    const AlarmSettings& alarmSettings() const { return m_alarmSettings; }
    // The run reports made at STOP and from the run browser.
    RunReports& reports() { return *m_reports; }
    // The copy of the run archive into the lab's database while [LabArchive] Enable is 1.
    ProgramLab& lab() { return *m_lab; }
    // [LabArchive], its password file taken from the settings file's folder.
    LabArchiveSettings labSettings() const;

private:
    void report(const QString& problem);
    void showFilms(const MenuWindows::Closed& closed);
    void showCommunications(const MenuWindows::Closed& closed);
    void closeOnShutdownRequests();
    void endOnSignal();
    // Hands the [MQTT] settings to the publisher; what keeps them from use is told in a box.
    void startPublishing();
    void showMqtt(const MenuWindows::Closed& closed);
    void showRuns(const MenuWindows::Closed& closed);
    void showRunNotes(const MenuWindows::Closed& closed);
    // Has the archive opened for recording when [Archive] Enable is 1; a failure is told, not
    // fatal.
    void startRecording();
    void showAlarms(const MenuWindows::Closed& closed);
    // Starts the lab's replicator over the archive when [LabArchive] Enable is 1.
    void startLab();

    ProgramFolders m_folders;
    Dialogs& m_dialogs;
    Shell& m_shell;
    QtEventPump m_pump;
    SystemClock m_clock;
    ServiceSettings m_services;
    // USB reaches the simulated devices when the settings name their socket, else libusb.
    LinkPorts m_ports;
    Link m_link;
    UsbTransport* m_usb; // owned by the link
    FilmTable m_films;
    Instrument m_cmds;
    History m_history;
    DataLogSettings m_dataLog;
    ViewSettings m_view;
    QString m_dbFile = defaultDatabaseFile();
    MqttSettings m_mqtt;
    AlarmSettings m_alarmSettings;
    ProgramSettings m_settings;
    ChartPanel* m_chartPanel; // owned by the window once it exists
    LiveCharts m_plot;
    DataLog m_recorder;
    MqttPublisher m_publisher;
    MonitorPublishing m_publishing{m_publisher};
    RunRecorder m_runRecorder;
    // What the broker has not taken waits in the run archive.
    ArchiveBacklog m_backlog{m_runRecorder.store()};
    MonitorObservers m_observers;
    std::unique_ptr<AlarmWatch> m_alarms;
    ProgramWindows m_windows;
    HelpBrowser m_help;
    frmStatus* m_status; // owned by the window once it exists
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<RunReports> m_reports; // its label is in the window's status bar
    std::unique_ptr<ProgramLab> m_lab;
    QPointer<frmFilm> m_filmEditor;
    QPointer<frmGraphSet> m_graphSet;
    QPointer<frmComm> m_comm;
    QPointer<frmRuns> m_runs;
    // The communications window's commands, for Up and Down the next time it opens.
    CommandHistory m_commands;
    // Shown at the top of the communications window the next time it opens.
    QString m_commIntroduction;
    SignalWatcher m_shutdownSignals;
    bool m_ending = false; // a signal asked it to end
    // Last, so that it goes first: its check at the end may still show a box over the window.
    CErrHandler m_errors;
};

} // namespace tamrix
