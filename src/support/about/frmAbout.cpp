// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/about/frmAbout.h"

#include "platform/Dialogs.h"
#include "support/cShellExecute.h"
#include "ui_frmAbout.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStyle>
#include <QTimeZone>

namespace tamrix {

// Fills the About box once, at construction, from the given program details and connects its two
// buttons. Static helpers build the version and date lines and list the information tools. The
// system information button walks that list with a launcher using the dialogs and shell, which are
// held by reference and so must outlive the box.
frmAbout::frmAbout(const AboutInfo& info, Dialogs& dialogs, Shell& shell, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAbout>()), m_dialogs(dialogs), m_shell(shell) {
    ui->setupUi(this);
    const ProgramInfo& program = info.program;
    setWindowTitle(tr("About %1").arg(program.title));
    // The main window's icon; a program without one of its own gets the style's.
    QIcon icon = parent ? parent->window()->windowIcon() : windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // One and a half times the style's message box icon, in whole pixels: 32 gives 48.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize) * 3 / 2;
    ui->picIcon->setPixmap(icon.pixmap(side, side));
    ui->lblTitle->setText(program.title);
    ui->lblVersion->setText(versionText(program.major, program.minor, program.revision));
    ui->lblDate->setText(dateText(info.programFile));
    ui->lblSettings->setText(tr("Settings: %1").arg(info.settingsFolder));
    // The text is set even when the folder is empty; hiding the label is what keeps a bare
    // "Settings:" off the box.
    ui->lblSettings->setVisible(!info.settingsFolder.isEmpty());
    ui->lblLanguage->setText(tr("Language: %1").arg(info.language));
    ui->lblLanguage->setVisible(!info.language.isEmpty());
    ui->lblDescription->setText(info.legalNotice);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

// Defined here, where ui_frmAbout.h makes Ui::frmAbout complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmAbout::~frmAbout() = default;

QString frmAbout::versionText(int major, int minor, int revision) {
    // For example 1, 2 and 34 read "Version: 1.234".
    return tr("Version: %1.%2%3").arg(major).arg(minor).arg(revision);
}

QString frmAbout::dateText(const QString& programFile) {
    // Converted before the date is taken, so the day does not depend on the local time zone: 00:30
    // at +02:00 counts as the day before.
    const QDateTime written = QFileInfo(programFile)
                                  .fileTime(QFileDevice::FileModificationTime)
                                  .toTimeZone(QTimeZone::utc());
    return tr("Date: %1").arg(QLocale().toString(written.date(), QLocale::ShortFormat));
}

const QStringList& frmAbout::systemInfoTools() {
#ifdef Q_OS_WIN
    static const QStringList tools{QStringLiteral("msinfo32")};
#else
    // The desktops' own: hardware and system details, then KDE's centre, then GNOME's monitor.
    static const QStringList tools{QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
                                   QStringLiteral("gnome-system-monitor")};
#endif
    // The order matters, as cmdSysInfo_Click stops at the first tool that starts.
    return tools;
}

void frmAbout::cmdSysInfo_Click() {
    cShellExecute launcher(m_dialogs, m_shell);
    // A failed start moves on to the next name, and the message below appears only once the whole
    // list has failed.
    for (const QString& tool : systemInfoTools())
        if (launcher.LaunchProgram(tool, {}, {}) == cShellExecute::LaunchSucceeded) return;
    m_dialogs.messageBox(tr("System Information Is Unavailable At This Time"), applicationTitle(),
                         MsgButtons::Ok, MsgIcon::None);
}

} // namespace tamrix
