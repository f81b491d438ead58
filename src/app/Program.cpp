// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "films/frmStatus.h"
#include "monitor/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/usb/LibUsbXpress.h"
#include "platform/usb/SimUsbXpress.h"

#include <QCoreApplication>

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

std::unique_ptr<UsbXpress> usbLibrary(const ServiceSettings& s) {
    if (s.usbSimSocket.isEmpty()) return std::make_unique<LibUsbXpress>();
    return std::make_unique<SimUsbXpress>(s.usbSimSocket);
}

} // namespace

Program::Program(const QString& iniPath, Dialogs& dialogs)
    : m_iniPath(iniPath), m_dialogs(dialogs), m_services(LoadServiceSettings(iniPath)),
      m_usbLibrary(usbLibrary(m_services)), m_link(m_pump, m_clock, m_dialogs),
      m_cmds(m_link, m_films, m_dialogs, m_clock), m_settings{m_link.comm, m_link.devices(),
                                                              m_dataLog,   m_cmds.SysParam,
                                                              m_dbFile,    m_view},
      m_help(m_dialogs), m_status(new frmStatus(m_pump)),
      m_errors(m_dialogs, m_clock, programInfo(), m_services.errorLog) {
    m_link.Comm_SetPortControl(&m_serial);
    m_link.Comm_SetSocketControl(&m_tcp);
    auto usb = std::make_unique<UsbTransport>(*m_usbLibrary, m_errors, m_pump);
    m_usb = usb.get();
    m_link.setUsbTransport(std::move(usb));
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
                             [this] { LoadSettings(m_iniPath, m_settings); },
                             [this] { SaveSettings(m_iniPath, m_settings); }};
    m_window = std::make_unique<frmMain>(parts, m_windows, m_help);
    m_status->setOwner(m_window.get());
}

Program::~Program() = default;

bool Program::start() {
    if (!m_window->cycle().Form_Load()) return false;
    // Closed while it was still connecting: nothing is left to run.
    return m_window->isVisible();
}

} // namespace tamrix
