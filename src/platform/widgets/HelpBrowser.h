// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HelpViewer.h"

#include <QPointer>
#include <QStringList>

namespace tamrix {

class Dialogs;
class Shell;
class frmHelp;

// Shows the program's HTML manual in a help window of its own. The manual is looked for in
// each folder in turn (beside the program, where it is installed); one that is nowhere is
// reported in a message naming where it should be.
class HelpBrowser : public HelpViewer {
public:
    // `shell` opens the web addresses the manual links to.
    HelpBrowser(QStringList folders, Dialogs& dialogs, Shell& shell);
    ~HelpBrowser() override;

    // Where the manual of a program in `programFolder` lies: beside it, or, for a program in
    // a bin folder, in share/tamrix-comm beside that.
    static QStringList foldersFor(const QString& programFolder);

    void setFolders(const QStringList& folders) { m_folders = folders; }
    // `helpFile` is the contents page, relative to the folders.
    void showContents(const QString& helpFile) override;
    // The help window while it is open.
    frmHelp* window() const;

private:
    QString find(const QString& helpFile) const;

    QStringList m_folders;
    Dialogs& m_dialogs;
    Shell& m_shell;
    QPointer<frmHelp> m_window;
};

} // namespace tamrix
