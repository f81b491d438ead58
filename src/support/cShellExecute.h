// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tamrix {

class Dialogs;
class Shell;

// Opens documents and starts programs for the windows. Both routines return LaunchSucceeded,
// or the platform's failure code (below 33); a name that cannot be a file at all (empty, or
// with a NUL character) is shown as an error titled with the routine's name and gives 0.
class cShellExecute {
public:
    static constexpr qint32 LaunchSucceeded = -1; // True

    cShellExecute(Dialogs& dialogs, Shell& shell) : m_dialogs(dialogs), m_shell(shell) {}

    // Opens the file with the program associated with its type.
    qint32 LaunchDocument(const QString& file);
    // Starts the program file with each parameter passed as one argument, as it stands, in
    // `folder` (the working folder when empty).
    qint32 LaunchProgram(const QString& file, const QStringList& parameters, const QString& folder);

private:
    bool acceptable(const QString& routine, const QString& file);

    Dialogs& m_dialogs;
    Shell& m_shell;
};

} // namespace tamrix
