// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tamrix {

// What the command line of tamrix-comm asks for.
struct ProgramOptions {
    enum Action { Run, Exit };
    Action action = Run;
    // Run: the settings file named by --settings (absolute), or empty for the usual one.
    QString settingsFile;
    // Run: the language named by --lang, or empty for the system's.
    QString language;
    // Exit: the text to print, where, and the exit status (0, or a sysexits code).
    QString text;
    bool toStderr = false;
    int exitCode = 0;
};

// Exit statuses of a command line that cannot be run.
constexpr int ExitUsage = 64;   // unknown option, missing value, stray argument
constexpr int ExitNoInput = 66; // the file named by --settings does not exist

// Reads the command line (the program's name first). Qt's own options (-platform, -style,
// -reverse, ...) are accepted and left to Qt; the program itself takes --help, --version and
// --settings FILE and --lang CODE.
ProgramOptions parseProgramOptions(const QStringList& arguments);

// The program's version, as the build names it.
QString programVersion();

} // namespace tamrix
