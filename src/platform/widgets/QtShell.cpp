// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/QtShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tamrix {

namespace {

// A missing file is found out here, before the platform is asked: the desktop's opener is
// started detached and would fail where nobody sees it, reporting success.
int missingFileCode(const QFileInfo& file) {
    return file.absoluteDir().exists() ? Shell::FileNotFound : Shell::PathNotFound;
}

} // namespace

int QtShell::openDocument(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) return missingFileCode(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? Launched
                                                                                   : NoAssociation;
}

int QtShell::startProgram(const QString& program, const QStringList& arguments,
                          const QString& folder) {
    if (program.isEmpty()) return FileNotFound;
    QString resolved = program;
    if (!program.contains(QLatin1Char('/'))) {
        resolved = QStandardPaths::findExecutable(program);
        if (resolved.isEmpty()) return FileNotFound;
    }
    const QFileInfo file(resolved);
    if (!file.exists()) return missingFileCode(file);
    if (!file.isFile() || !file.isExecutable()) return AccessDenied;
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) return PathNotFound;
    QProcess process;
    process.setProgram(file.absoluteFilePath());
    process.setArguments(arguments);
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    return process.startDetached() ? Launched : OutOfResources;
}

int QtShell::openUrl(const QUrl& url) {
    // The desktop would hand any other scheme to whatever claims it.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return AccessDenied;
    return QDesktopServices::openUrl(url) ? Launched : NoAssociation;
}

} // namespace tamrix
