// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/frmHelp.h"

#include "platform/Dialogs.h"
#include "ui_frmHelp.h"

#include <QUrl>

namespace tamrix {

// Wires a text browser to three buttons to make a reader for the manual. The browser itself keeps
// the page and the history, and the window holds no copy: showContents() gives it a page, and each
// change of source comes back through showTitle() to rename the window.
frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmHelp>()) {
    ui->setupUi(this);
    // Pages of the manual open here; anything else (a web address) in the desktop's browser.
    ui->txtHelp->setOpenExternalLinks(true);
    connect(ui->cmdContents, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::home);
    connect(ui->cmdBack, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::backward);
    connect(ui->cmdForward, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::forward);
    connect(ui->txtHelp, &QTextBrowser::backwardAvailable, ui->cmdBack, &QWidget::setEnabled);
    connect(ui->txtHelp, &QTextBrowser::forwardAvailable, ui->cmdForward, &QWidget::setEnabled);
    connect(ui->txtHelp, &QTextBrowser::sourceChanged, this, &frmHelp::showTitle);
    // The availability signals report changes of the history, so the state before the first page
    // is set by hand.
    ui->cmdBack->setEnabled(false);
    ui->cmdForward->setEnabled(false);
    showTitle();
}

frmHelp::~frmHelp() = default;

void frmHelp::showContents(const QString& page) {
    const QUrl url = QUrl::fromLocalFile(page);
    // Asking again for the page on display leaves the history as it is.
    if (ui->txtHelp->source() == url)
        ui->txtHelp->home();
    else {
        ui->txtHelp->clearHistory();
        ui->txtHelp->setSource(url);
    }
}

QString frmHelp::currentPage() const {
    // An empty string before the first page.
    return ui->txtHelp->source().toLocalFile();
}

void frmHelp::showTitle() {
    const QString page = ui->txtHelp->documentTitle();
    setWindowTitle(page.isEmpty() ? applicationTitle() + QStringLiteral(" Help")
                                  : applicationTitle() + QStringLiteral(" Help - ") + page);
}

} // namespace tamrix
