// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

namespace tamrix {

// What the data log records and where; kept in the settings file's [DataLog] section except
// LastLogTime, which each run sets afresh.
struct DataLogSettings {
    QString File = QStringLiteral("tamrix.txt");
    qint16 Type = 0; // 0 no log, 1 new file each run, 2 append each run
    qint32 Start = 0;
    qint32 End = 300;
    qint16 Interval = 1;
    float LastLogTime = 0;
    // Where a bare log name (no folder) is taken: the user's data folder for an installed
    // program, whose working folder is wherever the desktop started it; empty for the
    // working folder. Not kept in the file.
    QString Folder;

    bool loggingOn() const { return Type == 1 || Type == 2; }
    // Whether a reading of a run at elapsed time `t` (s) gets a data line: the window holds
    // both its ends, and one that starts where it ends holds nothing.
    bool inWindow(double t) const { return Start != End && Start <= t && t <= End; }
    // The file the log is written to.
    QString path() const { return placed(File); }
    // `name` in Folder when it is bare and Folder is set, else as it is.
    QString placed(const QString& name) const {
        const bool bare = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
        return bare && !name.isEmpty() && !Folder.isEmpty() ? QDir(Folder).filePath(name) : name;
    }
};

} // namespace tamrix
