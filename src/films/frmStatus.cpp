// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/frmStatus.h"

#include "platform/EventPump.h"
#include "ui_frmStatus.h"

#include <QApplication>
#include <QPushButton>

namespace tamrix {

frmStatus::frmStatus(EventPump& pump, QWidget* owner)
    : QWidget(owner, Qt::Dialog), ui(std::make_unique<Ui::frmStatus>()), m_pump(pump) {
    ui->setupUi(this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->hide();
    ui->layStatus->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    m_pendingStep.setSingleShot(true);
    connect(&m_pendingStep, &QTimer::timeout, this, [this] { showPercent(m_pending); });
}

frmStatus::~frmStatus() {
    if (m_busyPointer) QApplication::restoreOverrideCursor();
}

void frmStatus::ProgressShowCancellable(const QString& text) {
    ProgressShow(text);
    m_cancel->show();
}

void frmStatus::ProgressShow(const QString& text) {
    m_cancelled = false;
    m_cancel->hide();
    // The pointer is a stack: pushing here and popping in ProgressHide puts back whatever
    // was there, the caller's own busy pointer included.
    if (!m_busyPointer) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busyPointer = true;
    m_pump.processPending();
    m_pendingStep.stop();
    showPercent(0);
    ui->Label1->setText(text);
    show();
    raise();
}

void frmStatus::Progress(qint16 percent) {
    if (percent < 0 || percent > 100) return;
    // The bar repaints at once at every change of its value, which costs more than a film read
    // over TCP: fast steps are shown a few dozen times a second, the end at once.
    const qint64 since = m_shown.isValid() ? m_shown.elapsed() : qint64(PaintIntervalMs);
    if (percent == 100 || since >= PaintIntervalMs) {
        m_pendingStep.stop();
        showPercent(percent);
        return;
    }
    m_pending = percent;
    if (!m_pendingStep.isActive()) m_pendingStep.start(int(PaintIntervalMs - since));
}

void frmStatus::showPercent(int percent) {
    ui->prgLoadStat->setValue(percent);
    m_shown.start();
}

void frmStatus::ProgressHide() {
    if (m_busyPointer) QApplication::restoreOverrideCursor();
    m_busyPointer = false;
    m_pendingStep.stop();
    close();
}

} // namespace tamrix
