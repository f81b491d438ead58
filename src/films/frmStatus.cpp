// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/frmStatus.h"

#include "platform/EventPump.h"
#include "ui_frmStatus.h"

#include <QApplication>

namespace tamrix {

frmStatus::frmStatus(EventPump& pump, QWidget* owner)
    : QWidget(owner, Qt::Dialog), ui(std::make_unique<Ui::frmStatus>()), m_pump(pump) {
    ui->setupUi(this);
}

frmStatus::~frmStatus() {
    if (m_busyPointer) QApplication::restoreOverrideCursor();
}

void frmStatus::ProgressShow(const QString& text) {
    // The pointer is a stack: pushing here and popping in ProgressHide puts back whatever
    // was there, the caller's own busy pointer included.
    if (!m_busyPointer) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busyPointer = true;
    m_pump.processPending();
    ui->prgLoadStat->setValue(0);
    ui->Label1->setText(text);
    show();
    raise();
}

void frmStatus::Progress(qint16 percent) {
    if (percent < 0 || percent > 100) return;
    ui->prgLoadStat->setValue(percent);
}

void frmStatus::ProgressHide() {
    if (m_busyPointer) QApplication::restoreOverrideCursor();
    m_busyPointer = false;
    close();
}

} // namespace tamrix
