// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/LogImport.h"

#include "archive/core/DataLogImport.h"
#include "archive/core/RunStore.h"
#include "films/core/ProgressWindow.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace tamrix {

namespace {

// Taken when shown, once the language is installed.
QString importTitle() {
    return QCoreApplication::translate("LogImport", "Import Data Log");
}
constexpr int ProblemsShown = 20; // a box of hundreds of lines would not fit the screen

} // namespace

// Runs from the file dialog to the closing message before it returns. The result is 0 when no file
// is chosen, when the archive does not open, and also when an import adds no run.
int importDataLogs(const QString& archivePath, const QString& startFolder, Dialogs& dialogs,
                   ProgressWindow& progress, QWidget* owner) {
    FileRequest r;
    r.title = importTitle();
    r.filter = QCoreApplication::translate("LogImport", "Data logs (*.txt *.log);;All files (*)");
    r.startPath = startFolder;
    r.mustExist = true;
    r.owner = owner;
    const QStringList files = dialogs.chooseFiles(r);
    if (files.isEmpty()) return 0;
    RunStore store;
    // Opened only after files are chosen, so cancelling the dialog leaves the archive untouched,
    // and before the progress window appears, so a failure needs no hiding of it.
    if (const QString e = store.open(archivePath, RunStore::Access::Write); !e.isEmpty()) {
        dialogs.messageBox(e, importTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return 0;
    }
    progress.ProgressShowCancellable(
        QCoreApplication::translate("LogImport", "Importing data logs into the run archive"));
    const DataLogImport::Result result =
        DataLogImport::import(store, files, [&progress](qint64 done, qint64 total) {
            // Multiplied before dividing, as integer division would otherwise give 0 until the
            // end: 3 of 8 gives 300 / 8 = 37. A total of 0 shows 0 instead of dividing by it.
            progress.Progress(qint16(total > 0 ? done * 100 / total : 0));
            return !progress.cancelled();
        });
    progress.ProgressHide();

    QString text = QCoreApplication::translate(
                       "LogImport", "Runs imported: %1 (%2 readings); already in the archive: %3.")
                       .arg(result.imported)
                       .arg(result.readings)
                       .arg(result.skipped);
    if (result.cancelled)
        text += QCoreApplication::translate(
            "LogImport", "\nThe import was cancelled; the runs imported before stay.");
    // An error is added to the counts and does not replace them, so the operator still sees what
    // was imported.
    if (!result.error.isEmpty()) text += QStringLiteral("\n") + result.error;
    if (!result.problems.isEmpty()) {
        text += QCoreApplication::translate("LogImport", "\n\nLines that could not be read (%1):")
                    .arg(result.problems.size());
        for (const QString& p : result.problems.mid(0, ProblemsShown))
            text += QStringLiteral("\n") + p;
        // With 25 problems, 20 are listed and the last line says 5 more.
        if (result.problems.size() > ProblemsShown)
            text += QCoreApplication::translate("LogImport", "\n\u2026 and %1 more.")
                        .arg(result.problems.size() - ProblemsShown);
    }
    // Cancelling alone keeps the information icon; only an error or an unreadable line changes it.
    const bool clean = result.problems.isEmpty() && result.error.isEmpty();
    dialogs.messageBox(text, importTitle(), MsgButtons::Ok,
                       clean ? MsgIcon::Information : MsgIcon::Exclamation);
    return result.imported;
}

} // namespace tamrix
