// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/HelpBrowser.h"

#include "platform/Dialogs.h"
#include "platform/widgets/frmHelp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tamrix {

// Looks for the manual's contents page on disk and puts it in one reusable help window.
// showContents asks find for an existing file; without one it shows a message and leaves a window
// that is already open as it was. m_window is a QPointer, so it turns null once Qt has deleted the
// window, and the next call builds a new one.
HelpBrowser::HelpBrowser(QStringList folders, Dialogs& dialogs, Shell& shell)
    : m_folders(std::move(folders)), m_dialogs(dialogs), m_shell(shell) {}

HelpBrowser::~HelpBrowser() {
    // A window without an owner is this object's to delete.
    if (m_window && !m_window->parent()) delete m_window.data();
}

// For /opt/x/bin this gives /opt/x/bin and then /opt/x/share/tamrix-comm, the order in which find
// tries them. Neither is checked for existence here.
QStringList HelpBrowser::foldersFor(const QString& programFolder) {
    const QDir program(programFolder);
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/tamrix-comm")))};
}

frmHelp* HelpBrowser::window() const {
    return m_window.data();
}

QString HelpBrowser::find(const QString& helpFile) const {
    if (QFileInfo(helpFile).isAbsolute())
        return QFileInfo(helpFile).isFile() ? helpFile : QString();
    // The first folder that holds the file wins. With no folders, or no hit, the result is empty,
    // which showContents takes as not found.
    for (const QString& folder : m_folders) {
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(helpFile));
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

void HelpBrowser::showContents(const QString& helpFile) {
    const QString page = find(helpFile);
    if (page.isEmpty()) {
        const QString expected = QFileInfo(helpFile).isAbsolute() || m_folders.isEmpty()
                                     ? helpFile
                                     : QDir(m_folders.first()).absoluteFilePath(helpFile);
        m_dialogs.messageBox(
            QCoreApplication::translate("HelpBrowser", "The help file \"%1\" cannot be found.")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(expected))),
            applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!m_window) {
        // Owned by the window it was asked from, so that it goes with the program.
        m_window = new frmHelp(m_shell, m_dialogs, QApplication::activeWindow());
        // Closing deletes the window instead of hiding it; that is what empties m_window.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->showContents(page);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace tamrix
