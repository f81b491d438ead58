// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tamrix {

// Where the program keeps its files. A program that may write into its own folder (a portable
// copy, a build folder) keeps everything beside itself. An installed one, whose folder is not
// the user's to change, keeps its settings and chart files in the user's configuration folder
// and its film databases and data log in the user's data folder, and starts them from what
// its own folder holds.
class ProgramFolders {
public:
    // The per-user folders an installed program uses.
    struct UserFolders {
        QString config; // settings and chart files
        QString data;   // film databases and the data log
    };
    // QStandardPaths' AppConfigLocation and AppDataLocation (the application name must be set).
    static UserFolders standardUserFolders();

    // Decides for a program whose executable lies in `programFolder`: beside it when a file can
    // be created there and it is no system folder (/usr/..., /bin, /sbin), else in `user`.
    ProgramFolders(const QString& programFolder, const UserFolders& user);

    // True when the files live in the per-user folders.
    bool perUser() const { return m_perUser; }
    const QString& programFolder() const { return m_program; }
    // The folder of settings-like files: Monitor.ini and the chart files (*.oc2, *.dat).
    const QString& settingsFolder() const { return m_settings; }
    // The folder of data files: the film database and the data log, when their names have no
    // folder of their own.
    const QString& dataFolder() const { return m_data; }

    // Monitor.ini in the settings folder, or the file named by setSettingsFile().
    const QString& settingsFile() const { return m_settingsFile; }
    // Reads and writes the settings in `path` instead; the other files stay where they are.
    void setSettingsFile(const QString& path);

    // On the first run in the per-user folders (no Monitor.ini there yet): creates them, copies
    // what the program's folder holds of the files below into them, and starts an empty
    // Monitor.ini when it holds none, so that this run's settings are kept. Does nothing in
    // the program's folder or on later runs. Returns what the user must be told, or an empty
    // text.
    QString prepareUserFolders() const;

    static const QString SettingsFileName; // "Monitor.ini"
    // Names of the files a first run copies: into the settings folder, and into the data folder
    // (wildcards allowed).
    static const QStringList& startingSettings();
    static const QStringList& startingData();

private:
    QString m_program;
    bool m_perUser = false;
    QString m_settings;
    QString m_data;
    QString m_settingsFile;
};

} // namespace tamrix
