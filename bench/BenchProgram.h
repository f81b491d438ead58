// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Program.h"
#include "monitor/frmMain.h"
#include "platform/widgets/QtShell.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QCoreApplication>
#include <QPushButton>
#include <optional>

namespace tamrix::bench {

// The program as main() builds it, with its settings in FILE and its other files beside the
// benchmark's executable, for the benchmarks that drive the whole window.
struct BenchProgram {
    explicit BenchProgram(const QString& settingsFile)
        : folders(QCoreApplication::applicationDirPath(), ProgramFolders::standardUserFolders()) {
        folders.setSettingsFile(settingsFile);
        program.emplace(folders, ProgramServices{dialogs, shell});
        dialogs.setParent(&program->window());
    }

    frmMain& window() { return program->window(); }
    // A button of the main window by its name (cmdShutter, cmdStartStop), or null.
    QPushButton* button(const char* name) {
        return window().findChild<QPushButton*>(QString::fromLatin1(name));
    }

    ProgramFolders folders;
    WidgetDialogs dialogs;
    QtShell shell;
    std::optional<Program> program;
};

} // namespace tamrix::bench
