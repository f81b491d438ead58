// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "charts/ChartPanel.h"
#include "charts/frmGraphSet.h"
#include "films/frmStatus.h"
#include "monitor/frmMain.h"

#include <QFileInfo>

namespace tamrix {

Program::Program(const QString& iniPath, Dialogs& dialogs)
    : m_iniPath(iniPath), m_dialogs(dialogs), m_link(m_pump, m_clock, m_dialogs),
      m_cmds(m_link, m_films, m_dialogs, m_clock), m_settings{m_link.comm, m_link.devices(),
                                                              m_dataLog,   m_cmds.SysParam,
                                                              m_dbFile,    m_view},
      m_chartPanel(new ChartPanel(m_dialogs)),
      m_plot(PlotSources{m_history, m_cmds.readings, m_films,
                         [this] { return m_cmds.GetSelectedFilm(); }},
             m_chartPanel->models(), QFileInfo(iniPath).absolutePath()),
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
                             [this] { LoadSettings(m_iniPath, m_settings); },
                             [this] { SaveSettings(m_iniPath, m_settings); }};
    m_window = std::make_unique<frmMain>(parts, m_windows, m_help);
    m_status->setOwner(m_window.get());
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
}

Program::~Program() = default;

bool Program::start() {
    if (!m_window->cycle().Form_Load()) return false;
    // Closed while it was still connecting: nothing is left to run.
    return m_window->isVisible();
}

} // namespace tamrix
