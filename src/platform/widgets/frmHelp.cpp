// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/frmHelp.h"

#include "platform/Dialogs.h"
#include "platform/HelpLinks.h"
#include "platform/Shell.h"
#include "ui_frmHelp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

namespace tamrix {

// Runs the help window: a text browser whose clicked links all pass through follow, and buttons
// wired straight to the browser's own history. showContents sets the contents page together with
// m_manualFolder, which follow needs to tell the manual's pages from other targets. The window
// title is renewed through sourceChanged.
frmHelp::frmHelp(Shell& shell, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmHelp>()), m_shell(shell),
      m_dialogs(dialogs) {
    ui->setupUi(this);
    // Every link is looked at before anything opens it.
    ui->txtHelp->setOpenLinks(false);
    ui->txtHelp->setOpenExternalLinks(false);
    connect(ui->txtHelp, &QTextBrowser::anchorClicked, this, &frmHelp::follow);
    connect(ui->cmdContents, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::home);
    connect(ui->cmdBack, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::backward);
    connect(ui->cmdForward, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::forward);
    connect(ui->txtHelp, &QTextBrowser::backwardAvailable, ui->cmdBack, &QWidget::setEnabled);
    connect(ui->txtHelp, &QTextBrowser::forwardAvailable, ui->cmdForward, &QWidget::setEnabled);
    connect(ui->txtHelp, &QTextBrowser::sourceChanged, this, &frmHelp::showTitle);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The availability signals report changes only, and no page has been loaded yet, so both
    // buttons are switched off by hand.
    ui->cmdBack->setEnabled(false);
    ui->cmdForward->setEnabled(false);
    showTitle();
}

// Defined here, where ui_frmHelp.h is included: the header only declares Ui::frmHelp, and
// unique_ptr needs the complete type to delete it.
frmHelp::~frmHelp() = default;

void frmHelp::showContents(const QString& page) {
    m_manualFolder = QFileInfo(page).absolutePath();
    const QUrl url = QUrl::fromLocalFile(page);
    if (ui->txtHelp->source() == url)
        ui->txtHelp->home();
    else {
        // Cleared after, not before: the history keeps the page shown when it is cleared, and
        // Contents goes to the first page of the history.
        ui->txtHelp->setSource(url);
        // This also turns Back and Forward off through the availability signals, so the reader
        // cannot step back to pages from before this call.
        ui->txtHelp->clearHistory();
    }
}

// Empty while no page is loaded.
QString frmHelp::currentPage() const {
    return ui->txtHelp->source().toLocalFile();
}

void frmHelp::follow(const QUrl& link) {
    const QUrl target = ui->txtHelp->source().resolved(link);
    switch (classifyHelpLink(target, m_manualFolder)) {
    case HelpLinkKind::ManualPage: ui->txtHelp->setSource(target); return;
    case HelpLinkKind::WebAddress:
        // A result of 32 or less counts as a failure and brings up the message.
        if (m_shell.openUrl(target) > 32) return;
        m_dialogs.messageBox(
            QCoreApplication::translate(
                "frmHelp", "The web address \"%1\" could not be opened in the desktop's browser.")
                .arg(target.toDisplayString()),
            windowTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    case HelpLinkKind::Refused:
        m_dialogs.messageBox(QCoreApplication::translate(
                                 "frmHelp", "The link \"%1\" is not followed: the help window "
                                            "opens only the manual's pages and web addresses.")
                                 .arg(link.toDisplayString()),
                             windowTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
}

// A page without a title of its own, or no page at all, gives the application title followed by "
// Help".
void frmHelp::showTitle() {
    const QString page = ui->txtHelp->documentTitle();
    setWindowTitle(page.isEmpty()
                       ? applicationTitle() + QCoreApplication::translate("frmHelp", " Help")
                       : applicationTitle() + QCoreApplication::translate("frmHelp", " Help - ") +
                             page);
}

} // namespace tamrix
