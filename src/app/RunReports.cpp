// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunReports.h"

#include "support/language/Language.h"

#include "archive/core/RunStore.h"
#include "platform/Dialogs.h"
#include "report/RunReport.h"
#include "report/core/ReportData.h"
#include "report/core/ReportText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>

namespace tamrix {

// Makes reports of runs, written to a file or printed, and tells the outcome in one label on the
// window's status bar. An automatic or requested file report is handed to m_maker, and its made or
// failed signal later replaces the "Making" text through the two connections set up here. Printing
// bypasses the maker: it loads the run and draws it before returning, and reports failure in a
// message box. The label is the context of both connections, so they end when the label is
// destroyed.
RunReports::RunReports(const Parts& parts)
    : m_p(parts), m_maker(parts.console), m_label(new QLabel) {
    m_label->setObjectName(QStringLiteral("lblReport"));
    m_label->hide();
    m_p.window.statusBar()->addPermanentWidget(m_label);
    QObject::connect(&m_maker, &ReportMaker::made, m_label, [this](qint64 run, const QString& p) {
        show(QCoreApplication::translate("RunReports", "The report of run %1 is in %2")
                 .arg(run)
                 .arg(QDir::toNativeSeparators(p)),
             p);
    });
    QObject::connect(&m_maker, &ReportMaker::failed, m_label,
                     [this](qint64, const QString& message) { show(message); });
}

void RunReports::runClosed(qint64 run, RunEndReason reason) {
    if (reason != RunEndReason::Stop || m_p.settings.Auto != 1) return;
    // The archive path and folder are taken now and copied into the lambda, so a later change of
    // either does not move this report.
    const QString archive = m_p.archive();
    const QString folder = reportFolder(m_p.settings, archive);
    show(QCoreApplication::translate("RunReports", "Making the report of run %1\u2026").arg(run));
    // From the event loop: the STOP that closed the run finishes its end block and its tick
    // first, and the report's process reads the run as it was committed.
    QTimer::singleShot(0, &m_maker, [this, archive, folder, run] {
        // Folder given, file left empty and reference 0: nothing is overlaid. reportOf does the
        // reverse, with a file and no folder.
        m_maker.make({archive, run, folder, {}, 0, installedLanguage()});
    });
}

void RunReports::reportOf(const RunInfo& run, qint64 reference, QWidget* owner) {
    const QString archive = m_p.archive();
    FileRequest r;
    r.open = false;
    r.title = QCoreApplication::translate("RunReports", "Report of Run %1").arg(run.id);
    r.filter = QCoreApplication::translate("RunReports", "PDF files (*.pdf);;All files (*)");
    r.defaultSuffix = QStringLiteral("pdf");
    // The dialog starts in the folder the automatic reports use, with a name proposed from the
    // run.
    r.startPath = QDir(reportFolder(m_p.settings, archive)).filePath(reportFileName(run));
    r.confirmOverwrite = true;
    r.owner = owner;
    const QString file = m_p.dialogs.chooseFile(r);
    // Cancelling leaves the status bar text as it was.
    if (file.isEmpty()) return;
    show(
        QCoreApplication::translate("RunReports", "Making the report of run %1\u2026").arg(run.id));
    m_maker.make({archive, run.id, {}, file, reference, installedLanguage()});
}

namespace {

class PrintDialog : public ReportPrinters {
public:
    bool choose(QPrinter& printer, QWidget* owner) override {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

void RunReports::print(const RunInfo& run, qint64 reference, QWidget* owner) {
    ReportLook look;
    look.programVersion = QStringLiteral(TAMRIX_VERSION);
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that a paper size picked there is not overwritten.
    printer.setPageSize(QPageSize(look.letter ? QPageSize::Letter : QPageSize::A4));
    PrintDialog dialog;
    if (!(m_p.printers ? *m_p.printers : dialog).choose(printer, owner)) return;
    RunStore store;
    ReportData data;
    // An empty string means success, so each step runs only if those before it worked, and the box
    // shows the first failure.
    QString why = store.open(m_p.archive(), RunStore::Access::Read);
    if (why.isEmpty()) why = loadReportData(store, run.id, reference, data);
    if (why.isEmpty()) why = printRunReport(data, printer, look);
    if (!why.isEmpty()) {
        m_p.dialogs.messageBox(why, applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // A printer that writes to a file has an output file name, which is shown in place of the
    // printer's name.
    show(QCoreApplication::translate("RunReports", "The report of run %1 went to %2")
             .arg(run.id)
             .arg(printer.outputFileName().isEmpty()
                      ? printer.printerName()
                      : QDir::toNativeSeparators(printer.outputFileName())));
}

QString RunReports::shown() const {
    return m_text;
}

void RunReports::show(const QString& text, const QString& path) {
    // Kept uncut for shown(), since the label may hold a shortened text.
    m_text = text;
    // A long path must not widen the window: the middle gives way, the tool tip has it whole.
    m_label->setText(m_label->fontMetrics().elidedText(text, Qt::ElideMiddle, MaxWidth));
    m_label->setToolTip(path.isEmpty() ? text : QDir::toNativeSeparators(path));
    m_label->show();
}

} // namespace tamrix
