// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunReports.h"

#include "platform/Dialogs.h"
#include "report/core/ReportText.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

namespace tamrix {

RunReports::RunReports(const Parts& parts)
    : m_p(parts), m_maker(parts.console), m_label(new QLabel) {
    m_label->setObjectName(QStringLiteral("lblReport"));
    m_label->hide();
    m_p.window.statusBar()->addPermanentWidget(m_label);
    QObject::connect(&m_maker, &ReportMaker::made, m_label, [this](qint64 run, const QString& p) {
        show(QStringLiteral("The report of run %1 is in %2")
                 .arg(run)
                 .arg(QDir::toNativeSeparators(p)),
             p);
    });
    QObject::connect(&m_maker, &ReportMaker::failed, m_label,
                     [this](qint64, const QString& message) { show(message); });
}

void RunReports::runClosed(qint64 run, RunEndReason reason) {
    if (reason != RunEndReason::Stop || m_p.settings.Auto != 1) return;
    const QString archive = m_p.archive();
    const QString folder = reportFolder(m_p.settings, archive);
    show(QStringLiteral("Making the report of run %1\u2026").arg(run));
    // From the event loop: the STOP that closed the run finishes its end block and its tick
    // first, and the report's process reads the run as it was committed.
    QTimer::singleShot(0, &m_maker, [this, archive, folder, run] {
        m_maker.make({archive, run, folder, {}, 0});
    });
}

void RunReports::reportOf(const RunInfo& run, qint64 reference, QWidget* owner) {
    const QString archive = m_p.archive();
    FileRequest r;
    r.open = false;
    r.title = QStringLiteral("Report of Run %1").arg(run.id);
    r.filter = QStringLiteral("PDF files (*.pdf);;All files (*)");
    r.defaultSuffix = QStringLiteral("pdf");
    r.startPath = QDir(reportFolder(m_p.settings, archive)).filePath(reportFileName(run));
    r.confirmOverwrite = true;
    r.owner = owner;
    const QString file = m_p.dialogs.chooseFile(r);
    if (file.isEmpty()) return;
    show(QStringLiteral("Making the report of run %1\u2026").arg(run.id));
    m_maker.make({archive, run.id, {}, file, reference});
}

QString RunReports::shown() const {
    return m_label->isHidden() ? QString() : m_label->text();
}

void RunReports::show(const QString& text, const QString& path) {
    m_label->setText(text);
    m_label->setToolTip(path.isEmpty() ? text : QDir::toNativeSeparators(path));
    m_label->show();
}

} // namespace tamrix
