// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "films/frmStatus.h"
#include "monitor/frmMain.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace tamrix {

Program::Program(const QString& iniPath, Dialogs& dialogs)
    : m_iniPath(iniPath), m_dialogs(dialogs), m_link(m_pump, m_clock, m_dialogs),
      m_cmds(m_link, m_films, m_dialogs, m_clock), m_settings{m_link.comm, m_link.devices(),
                                                              m_dataLog,   m_cmds.SysParam,
                                                              m_dbFile,    m_view},
      m_help(m_dialogs), m_status(new frmStatus(m_pump)) {
    m_link.Comm_SetPortControl(&m_serial);
    m_link.Comm_SetSocketControl(&m_tcp);
    const MonitorParts parts{m_link,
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
                             [this] { saveSettings(); }};
    m_window = std::make_unique<frmMain>(parts, m_windows, m_help);
    m_status->setOwner(m_window.get());
}

Program::~Program() = default;

void Program::loadSettings() {
    report(LoadSettings(m_iniPath, m_settings));
}

void Program::saveSettings() {
    report(SaveSettings(m_iniPath, m_settings));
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
                         [this] { m_window->close(); });
    if (qGuiApp)
        QObject::connect(
            qGuiApp, &QGuiApplication::commitDataRequest, m_window.get(),
            [this](QSessionManager&) { m_window->close(); }, Qt::DirectConnection);
}

bool Program::start() {
    closeOnShutdownRequests();
    if (!m_window->cycle().Form_Load()) return false;
    // Closed while it was still connecting: nothing is left to run.
    return m_window->isVisible();
}

} // namespace tamrix
