// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm: the program's objects are built and wired by Program; this only runs them.
#include "app/Program.h"
#include "monitor/frmMain.h"
#include "platform/widgets/QtShell.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QDir>

using namespace tamrix;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());

    WidgetDialogs dialogs;
    QtShell shell;
    Program program(QDir(QCoreApplication::applicationDirPath()).filePath("Monitor.ini"),
                    {dialogs, shell});
    dialogs.setParent(&program.window());
    if (!program.start()) return 0;
    return app.exec();
}
