// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

class QUrl;

namespace Ui {
class frmHelp;
}

namespace tamrix {

class Dialogs;
class Shell;

// The window the user manual is read in: its pages with their links, Contents, Back and
// Forward. Links to the manual's own pages open here, web addresses in the desktop's browser;
// any other link is refused with a message.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    frmHelp(Shell& shell, Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmHelp() override;

    // Shows the page (a local HTML file) and remembers it as the contents page; the manual is
    // the folder it is in.
    void showContents(const QString& page);
    QString currentPage() const;

private:
    void showTitle();
    void follow(const QUrl& link);

    std::unique_ptr<Ui::frmHelp> ui;
    Shell& m_shell;
    Dialogs& m_dialogs;
    QString m_manualFolder;
};

} // namespace tamrix
