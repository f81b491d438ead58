// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ProgramInfo.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmAbout;
}

namespace tamrix {

class Dialogs;
class Shell;

// What the About box shows.
struct AboutInfo {
    ProgramInfo program; // title and version
    QString programFile; // the running program, whose last-write date is the build date
    QString legalNotice;
    // A line below the date naming the folder the settings are kept in; empty shows none.
    QString settingsFolder;
    // The language the windows speak, in its own words; empty shows no line.
    QString language;
};

// The About box: the program's title, version, build date and legal notice, and a way to the
// system's own information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const AboutInfo& info, Dialogs& dialogs, Shell& shell, QWidget* parent = nullptr);
    ~frmAbout() override;

    // "Version: " + major + "." + minor + revision, the last two without a separator.
    static QString versionText(int major, int minor, int revision);
    // "Date: " + the program file's last-write date (taken as UTC), in the short date format.
    static QString dateText(const QString& programFile);
    // The system information tools tried in turn, by name on the search path.
    static const QStringList& systemInfoTools();

    void cmdSysInfo_Click();
    void cmdOK_Click() { close(); }

private:
    std::unique_ptr<Ui::frmAbout> ui;
    Dialogs& m_dialogs;
    Shell& m_shell;
};

} // namespace tamrix
