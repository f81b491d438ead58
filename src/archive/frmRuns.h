// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"
#include "monitor/core/LabArchiveSettings.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tamrix {

class Dialogs;
class OverlayView;
class RunListModel;
class RunView;

// File › Runs: the runs of the archive, searched and sorted; one run opened to its charts and
// statistics, up to eight laid over each other; a run's operator and notes edited, runs
// deleted, a run exported or copied.
class frmRuns : public QWidget {
    Q_OBJECT
public:
    frmRuns(const QString& archivePath, Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmRuns() override;

    // Empty when the archive opened, else why not (the window then shows no runs).
    QString openArchive();
    RunStore& store() { return m_store; }

    // What the buttons do, on the runs selected in the list (the one with the focus for those
    // that take one run).
    void search();
    bool openRun(qint64 id);
    void overlaySelected();
    void deleteSelected();
    void saveNotes();
    void exportRun(bool asCsv);
    void copyRun();
    // Report… and Print…: the run with the focus, and the overlay's reference when one is
    // marked.
    void reportRun(bool print = false);

    // Who makes and who prints a run's report; without them there are no such buttons.
    using ReportMaking = std::function<void(const RunInfo& run, qint64 reference)>;
    void setReportMaking(ReportMaking make, ReportMaking print);

    // The lab's database the Lab switch reads; without one set up the switch is disabled.
    void setLab(const LabArchiveSettings& s);
    // Lab on: the runs of every instrument in the lab's database, read off the window's
    // thread; a database that fails or does not answer within `labWaitMs` is told in the
    // status line and the archive's list comes back. Off: the archive's list.
    void showLab(bool on);
    void setLabWait(int ms) { m_labWaitMs = ms; }
    QString statusText() const;

    std::vector<qint64> selectedIds() const;
    void selectIds(const std::vector<qint64>& ids);
    RunListModel& model() const { return *m_model; }
    RunView& runView() const { return *m_runView; }
    OverlayView& overlayView() const { return *m_overlayView; }

private:
    QWidget* makeFilterBar();
    QWidget* makeButtonBar();
    QWidget* makeNotesBox();
    qint64 currentId() const;
    void showError(const QString& text);
    void updateButtons();
    QCheckBox* makeLabSwitch(QWidget* parent);
    void readLab();
    // Names what the list is read from: the run archive, or the lab's database while the
    // Lab switch is on.
    void updateTitle();
    bool openLabRun(int row);
    int labRow() const; // the lab run with the focus, else the first selected; -1: none
    // Starts a wait for the lab; a late answer to an earlier one is dropped.
    int beginLabWait(const QString& doing);
    bool labAnswered(int request);
    void labFailed(const QString& why);

    ReportMaking m_makeReport, m_printReport;
    QString m_path;
    Dialogs& m_dialogs;
    RunStore m_store;
    std::unique_ptr<RunListModel> m_model;
    QLineEdit *m_text, *m_film, *m_material, *m_operator;
    QCheckBox *m_useSince, *m_useUntil;
    QDateEdit *m_since, *m_until;
    QTableView* m_list;
    QTabWidget* m_tabs;
    RunView* m_runView;
    OverlayView* m_overlayView;
    QPlainTextEdit* m_notes;
    QCheckBox* m_labSwitch;
    QLabel* m_status;
    LabArchiveSettings m_labSettings;
    int m_labRequest = 0, m_labWaitMs = 15000;
    QPushButton *m_open, *m_overlay, *m_delete, *m_csv, *m_log, *m_copy, *m_report, *m_print,
        *m_keep;
};

} // namespace tamrix
