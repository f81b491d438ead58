// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cShellExecute.h"

#include "platform/Shell.h"
#include "support/RoutineError.h"

namespace tamrix {

namespace {

// Passes file names to the shell only after acceptable has refused an empty one or one with a NUL,
// which ends the routine with 0. The shell's code then goes through launchResult, which folds
// everything above 32 into one value: 33 and 42 both give -1, while 32 or 2 comes back unchanged.
qint32 launchResult(int code) {
    return code > 32 ? cShellExecute::LaunchSucceeded : code;
}

} // namespace

bool cShellExecute::acceptable(const QString& routine, const QString& file) {
    if (!file.isEmpty() && !file.contains(QChar(0))) return true;
    showRoutineError(m_dialogs, routine, InvalidArgumentError,
                     QStringLiteral("Invalid procedure call or argument"));
    return false;
}

qint32 cShellExecute::LaunchDocument(const QString& file) {
    if (!acceptable(QStringLiteral("LaunchDocument"), file)) return 0;
    return launchResult(m_shell.openDocument(file));
}

qint32 cShellExecute::LaunchProgram(const QString& file, const QStringList& parameters,
                                    const QString& folder) {
    if (!acceptable(QStringLiteral("LaunchProgram"), file)) return 0;
    return launchResult(m_shell.startProgram(file, parameters, folder));
}

} // namespace tamrix
