// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tamrix {

const QString ProgramFolders::SettingsFileName = QStringLiteral("Monitor.ini");

namespace {

// The scratch copy an upload makes is nothing to start from.
const QString UploadScratch = QStringLiteral("UploadData.mdb");

// Where packages put programs: no place for a user's files, even for root, who may write there.
bool isSystemFolder(const QString& folder) {
    return folder.startsWith(QLatin1String("/usr/")) || folder == QLatin1String("/bin") ||
           folder == QLatin1String("/sbin");
}

// Whether this process may create files in `folder`: trying is the only test that also sees
// read-only mounts and every kind of access rule.
bool canCreateFilesIn(const QString& folder) {
    if (isSystemFolder(folder) || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tamrix-probe-XXXXXX")));
    return probe.open();
}

// Copies one file that the destination lacks, leaving the copy writable by its owner (the
// installed original usually is not). Returns the problem, or an empty text.
QString copyMissing(const QString& from, const QString& to) {
    if (QFile::exists(to)) return {};
    QFile source(from);
    if (!source.copy(to))
        return QStringLiteral("\"%1\" could not be copied to \"%2\": %3.")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                 source.errorString());
    QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

// Copies the files of `patterns` from `fromDir` into `toDir`; returns the problems.
QStringList copyStartingFiles(const QDir& fromDir, const QDir& toDir, const QStringList& patterns) {
    QStringList problems;
    for (const QString& name : fromDir.entryList(patterns, QDir::Files)) {
        if (name.compare(UploadScratch, Qt::CaseInsensitive) == 0) continue;
        const QString problem = copyMissing(fromDir.filePath(name), toDir.filePath(name));
        if (!problem.isEmpty()) problems << problem;
    }
    return problems;
}

} // namespace

ProgramFolders::UserFolders ProgramFolders::standardUserFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

ProgramFolders::ProgramFolders(const QString& programFolder, const UserFolders& user)
    : m_program(QDir::cleanPath(QDir(programFolder).absolutePath())),
      m_perUser(!canCreateFilesIn(m_program)),
      m_settings(m_perUser ? QDir::cleanPath(user.config) : m_program),
      m_data(m_perUser ? QDir::cleanPath(user.data) : m_program),
      m_settingsFile(QDir(m_settings).filePath(SettingsFileName)) {}

void ProgramFolders::setSettingsFile(const QString& path) {
    m_settingsFile = QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

const QStringList& ProgramFolders::startingSettings() {
    static const QStringList names = {
        SettingsFileName,
        QStringLiteral("avg_dep.oc2"),
        QStringLiteral("avg_dep.dat"),
        QStringLiteral("ch_dep.oc2"),
        QStringLiteral("ch_dep.dat"),
        QStringLiteral("avg_thk.oc2"),
        QStringLiteral("avg_thk.dat"),
        QStringLiteral("ch_thk.oc2"),
        QStringLiteral("ch_thk.dat"),
    };
    return names;
}

const QStringList& ProgramFolders::startingData() {
    static const QStringList names = {QStringLiteral("*.mdb")};
    return names;
}

QString ProgramFolders::prepareUserFolders() const {
    if (!m_perUser) return {};
    const QDir settings(m_settings);
    const QString ownIni = settings.filePath(SettingsFileName);
    if (QFile::exists(ownIni)) return {};

    for (const QString& folder : {m_settings, m_data})
        if (!QDir().mkpath(folder))
            return QStringLiteral("The folder \"%1\" could not be created, so the settings, "
                                  "charts and films of this run cannot be kept.")
                .arg(QDir::toNativeSeparators(folder));

    const QDir program(m_program);
    QStringList problems = copyStartingFiles(program, settings, startingSettings());
    problems += copyStartingFiles(program, QDir(m_data), startingData());
    if (!QFile::exists(ownIni)) {
        // The settings store never creates its file; without one nothing would be saved.
        QFile empty(ownIni);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            problems << QStringLiteral("\"%1\" could not be created: %2.")
                            .arg(QDir::toNativeSeparators(ownIni), empty.errorString());
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace tamrix
