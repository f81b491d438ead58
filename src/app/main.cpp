// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm: builds the program's long-lived objects and wires them together.
#include "DataLogSettings.h"
#include "FilmRecord.h"
#include "History.h"
#include "Instrument.h"
#include "Link.h"
#include "MessageHelpViewer.h"
#include "NoDataLogRecorder.h"
#include "NoLivePlot.h"
#include "NoMenuWindows.h"
#include "QtEventPump.h"
#include "QtSerialPort.h"
#include "QtTcpClient.h"
#include "SettingsStore.h"
#include "SystemClock.h"
#include "WidgetDialogs.h"
#include "frmMain.h"
#include "frmStatus.h"

#include <QApplication>
#include <QDir>

using namespace tamrix;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());

    QtEventPump pump;
    SystemClock clock;
    WidgetDialogs dialogs;
    QtSerialPort serial;
    QtTcpClient tcp;
    Link link(pump, clock, dialogs);
    link.Comm_SetPortControl(&serial);
    link.Comm_SetSocketControl(&tcp);

    FilmTable films;
    Instrument cmds(link, films);
    History history;
    DataLogSettings dataLog;
    QString dbFile = QStringLiteral("Monitor.mdb");
    NoLivePlot plot;
    NoDataLogRecorder recorder;
    NoMenuWindows windows;
    MessageHelpViewer help(dialogs);
    // Owned by the main window once it exists, so it closes and goes with it.
    auto* status = new frmStatus(pump);

    const QString iniPath = QDir(QCoreApplication::applicationDirPath()).filePath("Monitor.ini");
    frmMain* window = nullptr;
    ProgramSettings settings{
        link.comm,
        link.devices(),
        dataLog,
        cmds.SysParam,
        dbFile,
        [&] { return window->cycle().readouts().Display(); },
        [&](qint16 m) { window->cycle().readouts().setDisplay(m); },
        [&] { return window->Graph(); },
        [&](qint16 g) { window->setGraph(g); },
    };
    MonitorParts parts{link,     cmds,   history,
                       dataLog,  plot,   recorder,
                       *status,  [&] { LoadSettings(iniPath, settings); },
                       [&] { SaveSettings(iniPath, settings); }};
    frmMain main(parts, windows, help);
    window = &main;
    status->setOwner(&main);
    dialogs.setParent(&main);

    if (!main.cycle().Form_Load()) return 0;
    // Closed while it was still connecting: nothing is left to run.
    if (!main.isVisible()) return 0;
    return app.exec();
}
