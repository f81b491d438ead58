// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm: the program's objects are built and wired by Program; this only runs them.
#include "app/Program.h"
#include "app/ProgramIcon.h"
#include "app/ProgramOptions.h"
#include "monitor/frmMain.h"
#include "platform/widgets/QtShell.h"
#include "platform/widgets/WidgetDialogs.h"
#include "support/language/Language.h"

#include <QApplication>
#include <cstdio>

using namespace tamrix;

int main(int argc, char** argv) {
    // Read before the application exists, so that --help and --version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const ProgramOptions options = parseProgramOptions(arguments);
    if (options.action == ProgramOptions::Exit) {
        std::fputs(options.text.toLocal8Bit().constData(), options.toStderr ? stderr : stdout);
        return options.exitCode;
    }

    QApplication app(argc, argv);
    // The name makes the per-user folders ~/.config/tamrix-comm and ~/.local/share/tamrix-comm.
    QApplication::setApplicationName(QStringLiteral("tamrix-comm"));
    QApplication::setApplicationVersion(programVersion());
    QApplication::setDesktopFileName(QStringLiteral("tamrix-comm"));
    QApplication::setWindowIcon(programIcon());
    installTranslations(app, options.language);

    ProgramFolders folders(QCoreApplication::applicationDirPath(),
                           ProgramFolders::standardUserFolders());
    if (!options.settingsFile.isEmpty()) folders.setSettingsFile(options.settingsFile);
    WidgetDialogs dialogs;
    QtShell shell;
    Program program(folders, {dialogs, shell});
    dialogs.setParent(&program.window());
    if (!program.start()) return 0;
    return app.exec();
}
