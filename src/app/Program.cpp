// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "alarms/frmAlarms.h"
#include "archive/LogImport.h"
#include "archive/frmRuns.h"
#include "charts/ChartPanel.h"
#include "charts/frmGraphSet.h"
#include "commsetup/frmComm.h"
#include "datalog/frmDataLog.h"
#include "films/frmFilm.h"
#include "films/frmStatus.h"
#include "monitor/frmMain.h"
#include "platform/Dialogs.h"
#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PublishText.h"
#include "publish/widgets/frmMqtt.h"
#include "support/about/frmAbout.h"
#include "support/cFile.h"
#include "support/language/Language.h"
#include "support/widgets/Forms.h"
#include "support/widgets/WindowPlacer.h"
#include "system/frmSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <utility>

namespace tamrix {

namespace {

ProgramInfo programInfo() {
    return {applicationTitle(),
            QCoreApplication::organizationName(),
            applicationTitle(),
            TAMRIX_VERSION_MAJOR,
            TAMRIX_VERSION_MINOR,
            TAMRIX_VERSION_PATCH,
            QCoreApplication::applicationDirPath()};
}

// `settingsFolder`: where the settings are kept, which the box shows.
AboutInfo aboutInfo(const QString& settingsFolder) {
    return {programInfo(), QCoreApplication::applicationFilePath(),
            QCoreApplication::translate(
                "Program", "Copyright \u00a9 the Tamrix Comm developers. Tamrix Comm is free "
                           "software: you may redistribute and change it under the terms of the "
                           "GNU General Public License, version 3 or any later version. It comes "
                           "with ABSOLUTELY NO WARRANTY."),
            QDir::toNativeSeparators(settingsFolder), installedLanguageName()};
}

QString firstStartIntroduction() {
    return QCoreApplication::translate(
        "Program", "Tamrix Comm has no settings yet, and the instrument was not found "
                   "where the defaults look for it. Choose how it is connected (the "
                   "port, the USB instrument or the Ethernet address) and press Find. "
                   "The ports marked missing are not on this computer. The settings are "
                   "kept when the program closes.");
}

} // namespace

Program::Program(const ProgramFolders& folders, const ProgramServices& services)
    : m_folders(folders), m_dialogs(services.dialogs),
      m_shell(services.shell), m_services{CErrHandler::defaultDestination(), {}},
      m_link(m_pump, m_clock, m_dialogs), m_cmds(m_link, m_films, m_dialogs, m_clock),
      m_settings{m_link.comm, m_link.devices(), m_dataLog, m_cmds.SysParam, m_dbFile,
                 m_view,      m_services,       m_mqtt,    &m_alarmSettings},
      m_chartPanel(new ChartPanel(m_dialogs)),
      m_plot(PlotSources{m_history, m_cmds.readings, m_films,
                         [this] { return m_cmds.GetSelectedFilm(); }},
             m_chartPanel->models(), m_folders.settingsFolder()),
      m_recorder({m_dataLog, m_history, m_cmds, m_films, m_link, m_dialogs, m_clock, m_pump}),
      m_publisher(m_clock, m_pump),
      m_runRecorder({m_cmds, m_link, m_dialogs, QStringLiteral(TAMRIX_VERSION),
                     [this] { return m_recorder.lastFailure(); }}),
      m_help(HelpBrowser::foldersFor(QCoreApplication::applicationDirPath()), m_dialogs, m_shell),
      m_status(new frmStatus(m_pump)),
      m_errors(m_dialogs, m_clock, programInfo(), m_services.errorLog) {
    if (m_folders.perUser()) m_dataLog.Folder = m_folders.dataFolder();
    m_usb = &wireLink(m_link, m_ports, m_errors, m_pump, m_clock);
    m_observers.add(m_publishing);
    m_observers.add(m_runRecorder);
    m_publisher.useSystemParameters(&m_cmds.SysParam);
    m_backlog.useSystemParameters(&m_cmds.SysParam);
    m_publisher.useBacklog(&m_backlog);
    m_alarms = std::make_unique<AlarmWatch>(AlarmWatchParts{
        m_clock,
        m_cmds,
        m_link,
        m_alarmSettings,
        m_publisher,
        {[this] { return m_recorder.lastFailure(); }, [this] { return m_runRecorder.failing(); }},
        [this] {
            return QStringList{m_dataLog.path(), archivePath()};
        }});
    m_observers.add(*m_alarms);
    MonitorParts parts{m_link,
                       m_cmds,
                       m_history,
                       m_dataLog,
                       m_view,
                       m_plot,
                       m_recorder,
                       *m_status,
                       m_dialogs,
                       m_clock,
                       m_pump,
                       [this] { loadSettings(); },
                       [this] { saveSettings(); },
                       &m_observers,
                       {&m_runRecorder}};
    m_alarms->onEvent = [this](const AlarmEvent& e) {
        m_runRecorder.event(EventKind::Alarm,
                            alarmEventName(e.type) + QStringLiteral(": ") + e.text);
    };
    m_window = std::make_unique<frmMain>(parts, m_windows, m_help);
    m_alarms->attach(*m_window);
    const QString console = services.reportConsole.isEmpty()
                                ? QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("tamrix-console"))
                                : services.reportConsole;
    m_reports = std::make_unique<RunReports>(
        RunReports::Parts{*m_window, m_dialogs, m_services.report, [this] { return archivePath(); },
                          console, services.reportPrinters});
    m_runRecorder.runClosed = [this](qint64 run, RunEndReason reason) {
        m_reports->runClosed(run, reason);
    };
    m_lab = std::make_unique<ProgramLab>(m_dialogs, m_window.get());
    new WindowPlacer(m_window.get());
    QObject::connect(&m_publisher, &MqttPublisher::stateChanged, m_window.get(),
                     [this](const BrokerState& s) {
                         m_window->setBrokerState(brokerStateText(s), brokerStateDetail(s));
                     });
    m_windows.mqtt = [this](const MenuWindows::Closed& closed) { showMqtt(closed); };
    m_windows.alarms = [this](const MenuWindows::Closed& closed) { showAlarms(closed); };
    m_status->setOwner(m_window.get());
    m_windows.dataLog = [this](const MenuWindows::Closed& closed) {
        frmDataLog window(m_dataLog, m_dialogs, m_shell, m_window.get());
        window.exec();
        closed();
    };
    m_windows.films = [this](const MenuWindows::Closed& closed) { showFilms(closed); };
    m_window->setChartWidget(m_chartPanel);
    m_windows.graphSettings = [this](const MenuWindows::Closed& closed) {
        if (m_graphSet) {
            m_graphSet->raise();
            m_graphSet->activateWindow();
            return;
        }
        m_graphSet = new frmGraphSet(m_plot, m_window.get());
        m_graphSet->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(m_graphSet, &QObject::destroyed, m_window.get(), [closed] { closed(); });
        m_graphSet->show();
    };
    m_windows.system = [this](const MenuWindows::Closed& closed) {
        frmSystem window(m_cmds, m_dialogs, m_window.get());
        window.exec();
        closed();
    };
    m_windows.communications = [this](const MenuWindows::Closed& closed) {
        showCommunications(closed);
    };
    m_windows.runNotes = [this](const MenuWindows::Closed& closed) { showRunNotes(closed); };
    m_windows.runs = [this](const MenuWindows::Closed& closed) { showRuns(closed); };
    m_windows.importLog = [this](const MenuWindows::Closed& closed) {
        const QString folder =
            m_dataLog.Folder.isEmpty() ? m_folders.dataFolder() : m_dataLog.Folder;
        if (importDataLogs(archivePath(), folder, m_dialogs, *m_status, m_window.get()) > 0 &&
            m_runs)
            m_runs->search();
        closed();
    };
    m_windows.about = [this](const MenuWindows::Closed& closed) {
        frmAbout box(aboutInfo(m_folders.settingsFolder()), m_dialogs, m_shell, m_window.get());
        box.exec();
        closed();
    };
}

frmFilm* Program::filmEditor() const {
    return m_filmEditor.data();
}

void Program::showFilms(const MenuWindows::Closed& closed) {
    if (m_filmEditor) {
        m_filmEditor->raise();
        m_filmEditor->activateWindow();
        return;
    }
    // A database named without a folder lies in the data folder.
    const QString folder = m_folders.dataFolder();
    auto* editor = new frmFilm(m_cmds, m_dialogs, m_pump, m_dbFile, folder, m_window.get());
    editor->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(editor, &QObject::destroyed, [closed] { closed(); });
    m_filmEditor = editor;
    editor->Form_Load();
    editor->show();
}

frmRuns* Program::runBrowser() const {
    return m_runs.data();
}

QString Program::archivePath() const {
    const QDir data(m_folders.dataFolder());
    const QString file = m_services.archive.File.trimmed();
    return file.isEmpty() ? data.filePath(QStringLiteral("Runs.sqlite"))
                          : data.absoluteFilePath(file);
}

void Program::showRuns(const MenuWindows::Closed& closed) {
    if (m_runs) {
        m_runs->raise();
        m_runs->activateWindow();
        return;
    }
    auto* browser = new frmRuns(archivePath(), m_dialogs, m_window.get());
    browser->setLab(labSettings());
    browser->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(browser, &QObject::destroyed, m_window.get(), [closed] { closed(); });
    m_runs = browser;
    browser->setReportMaking(
        [this, browser](const RunInfo& run, qint64 reference) {
            m_reports->reportOf(run, reference, browser);
        },
        [this, browser](const RunInfo& run, qint64 reference) {
            m_reports->print(run, reference, browser);
        });
    browser->show();
    // Shown first, so that a file that is no archive is told over the window it is for.
    report(browser->openArchive());
}

void Program::startRecording() {
    if (m_services.archive.Enable != 1 || m_runRecorder.isOpenOrPending()) return;
    // A data folder that could not be made was told already; the archive cannot be there.
    if (!QFileInfo(archivePath()).absoluteDir().exists()) return;
    // Opened at the end of the first tick, or by a run that starts before it; a failure is
    // told without waiting: the window, its runs and the data log go on without the archive.
    m_runRecorder.openLater(archivePath());
    // The lab's copy starts at once from an archive that is there (the first start makes it);
    // its thread loads SQLite then anyway.
    if (m_services.lab.enabled()) m_runRecorder.openPending();
}

LabArchiveSettings Program::labSettings() const {
    return ProgramLab::resolved(m_services.lab, QFileInfo(m_folders.settingsFile()).absolutePath());
}

void Program::startLab() {
    // Only what has been recorded is copied: without an archive there is nothing yet.
    if (!m_services.lab.enabled() || !QFileInfo::exists(archivePath())) return;
    m_lab->start(labSettings(), m_mqtt.InstrumentId, archivePath());
}

void Program::showRunNotes(const MenuWindows::Closed& closed) {
    // Between runs the operator is asked alone: it goes into the next run recorded.
    const QString title = QCoreApplication::translate("Program", "Run Notes");
    const bool running = m_runRecorder.currentRun() != 0;
    const auto who = m_dialogs.inputBox(QCoreApplication::translate("Program", "Operator:"), title,
                                        m_runRecorder.operatorName());
    const auto notes =
        who && running
            ? m_dialogs.inputBox(QCoreApplication::translate("Program", "Notes on this run:"),
                                 title, m_runRecorder.notes())
            : std::optional<QString>(m_runRecorder.notes());
    if (who && notes) report(m_runRecorder.setRunNotes(who->trimmed(), *notes));
    closed();
}

void Program::showCommunications(const MenuWindows::Closed& closed) {
    // Hidden while it reconnects as it closes, it must not be opened a second time meanwhile.
    if (m_comm) {
        m_comm->raise();
        m_comm->activateWindow();
        return;
    }
    frmComm window({m_link, m_usb->state(), m_dialogs, m_shell, m_pump, m_commands,
                    m_services.setupProgram,
                    [this](RunMode m) { m_window->cycle().setRunMode(m); }},
                   m_window.get());
    m_comm = &window;
    window.setIntroduction(std::exchange(m_commIntroduction, QString()));
    FormOnTop(&window, true);
    window.exec();
    closed();
}

Program::~Program() {
    // Its thread reads the archive and tells the window: both go before the window does.
    m_lab->stop();
    // The broker learns that the program closed, and gets the end of a run it closed in.
    m_publisher.finish();
    // An editor still open (or closed, its deletion pending) reports its close while the main
    // window is whole, not from inside the main window's destruction.
    delete m_filmEditor.data();
}

void Program::loadSettings() {
    report(LoadSettings(m_folders.settingsFile(), m_settings));
    m_alarms->settingsChanged();
    m_errors.Destination = m_services.errorLog;
    // A relative socket path is taken from the settings file's folder.
    const QString socket = m_services.usbSimSocket.trimmed();
    m_ports.usbLibrary.choose(
        socket.isEmpty()
            ? QString()
            : QFileInfo(m_folders.settingsFile()).absoluteDir().absoluteFilePath(socket));
}

void Program::startPublishing() {
    // A relative password file lies beside the settings, like the other files they name.
    report(translatedPublishText(m_publisher.configure(
        withPasswordFileIn(m_mqtt, QFileInfo(m_folders.settingsFile()).absolutePath()))));
}

void Program::showMqtt(const MenuWindows::Closed& closed) {
    frmMqtt window(m_mqtt, QFileInfo(m_folders.settingsFile()).absolutePath(), m_dialogs,
                   m_window.get());
    if (window.exec() == QDialog::Accepted) {
        const MqttSettings chosen = window.settings();
        if (chosen != m_mqtt) {
            m_mqtt = chosen;
            startPublishing();
        }
    }
    closed();
}

void Program::showAlarms(const MenuWindows::Closed& closed) {
    frmAlarms window(m_alarmSettings, m_window.get());
    if (window.exec() == QDialog::Accepted) {
        m_alarmSettings = window.settings();
        m_alarms->settingsChanged();
    }
    closed();
}

void Program::saveSettings() {
    report(SaveSettings(m_folders.settingsFile(), m_settings));
}

void Program::report(const QString& problem) {
    if (!problem.isEmpty())
        m_dialogs.messageBox(problem, applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void Program::closeOnShutdownRequests() {
    // The handlers only write to a pipe; the close itself runs on the event loop, also in the
    // middle of a transaction, whose end it does not wait for.
    QString error;
    if (m_shutdownSignals.install(&error))
        QObject::connect(&m_shutdownSignals, &SignalWatcher::stopRequested, m_window.get(),
                         [this] { endOnSignal(); });
    if (qGuiApp)
        QObject::connect(
            qGuiApp, &QGuiApplication::commitDataRequest, m_window.get(),
            [this](QSessionManager&) { m_window->closeUnasked(); }, Qt::DirectConnection);
}

void Program::endOnSignal() {
    // The signal may come while a box, a dialog or a transfer runs an event loop of its own:
    // the boxes close and no new one waits, the window closes as File, Exit does, and every
    // loop running now ends, the program's own included, once the code under it returns.
    m_ending = true;
    m_runRecorder.endingOnSignal();
    m_dialogs.closeAll();
    m_window->closeUnasked();
    QCoreApplication::exit(0);
}

bool Program::start() {
    // No settings yet: no file, or one the program never saved into (a first per-user run
    // starts with an empty one), so the instrument is looked for where the defaults say.
    cFile settings;
    settings.setFileName(m_folders.settingsFile());
    const bool firstStart =
        (settings.fileName().isEmpty() || settings.loaded()) &&
        settings.ReadIniStr(QStringLiteral("CommSettings"), QStringLiteral("CommType"), QString())
            .isEmpty();
    report(m_folders.prepareUserFolders());
    closeOnShutdownRequests();
    if (!m_window->cycle().Form_Load() || m_ending) return false;
    startRecording();
    startLab();
    // Closed while it was still connecting: nothing is left to run.
    if (!m_window->isVisible()) return false;
    // Once the link has been tried, so that the will set at the connect to the broker tells
    // where the instrument was and how it was.
    startPublishing();
    // A retained list of an earlier session must not stand for this one's.
    m_publisher.publishAlarms({});
    // Told to end while its box was open: the event loop must not start.
    if (m_ending) return false;
    if (firstStart && !m_link.Comm_IsOnline()) {
        // After start-up, from the event loop, so that the window has shown and painted.
        QTimer::singleShot(0, m_window.get(), [this] {
            if (m_ending || m_window->cycle().RunMode() == RunMode::Closing ||
                m_link.Comm_IsOnline())
                return;
            m_commIntroduction = firstStartIntroduction();
            m_window->openCommunications();
        });
    }
    return true;
}

} // namespace tamrix
