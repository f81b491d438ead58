// SPDX-License-Identifier: GPL-3.0-or-later
// The run browser's Lab switch: the lab database's runs in the list, read off the window's
// thread so that a slow or absent server never stops the window.
#include "archive/RunView.h"
#include "archive/core/RunListModel.h"
#include "archive/frmRuns.h"
#include "lab/core/LabConnection.h"
#include "lab/core/LabRuns.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace tamrix {

namespace {

struct LabList {
    std::vector<RunInfo> runs;
    std::vector<QString> instruments;
    QString error;
};

// Calls `done` on the window's thread with what `work` returned on a pool thread, unless the
// window has gone by then (the watcher goes with it).
template <typename T, typename Work, typename Done>
void offThread(QObject* owner, Work work, Done done) {
    auto* watcher = new QFutureWatcher<T>(owner);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, owner, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

} // namespace

QCheckBox* frmRuns::makeLabSwitch(QWidget* parent) {
    auto* lab = new QCheckBox(tr("La&b"), parent);
    lab->setObjectName(QStringLiteral("chkLab"));
    lab->setToolTip(tr("The runs of every instrument in the lab's database"));
    lab->setEnabled(false);
    connect(lab, &QCheckBox::toggled, this, &frmRuns::showLab);
    return lab;
}

void frmRuns::setLab(const LabArchiveSettings& s) {
    m_labSettings = s;
    m_labSwitch->setEnabled(s.enabled());
}

void frmRuns::updateTitle() {
    const bool lab = m_labSwitch->isChecked();
    setWindowTitle(QCoreApplication::translate("frmRuns", "Runs \u2013 %1")
                       .arg(lab ? labPlace(m_labSettings) : QDir::toNativeSeparators(m_path)));
}

QString frmRuns::statusText() const {
    return m_status->text();
}

void frmRuns::showLab(bool on) {
    if (m_labSwitch->isChecked() != on) {
        m_labSwitch->setChecked(on); // comes back here through toggled
        return;
    }
    updateTitle();
    if (on) {
        readLab();
        return;
    }
    ++m_labRequest; // an answer still on its way is for a list no longer shown
    m_status->clear();
    m_list->setColumnHidden(RunListModel::Instrument, true);
    m_model->showLocal();
    if (!m_model->error().isEmpty()) showError(m_model->error());
}

int frmRuns::beginLabWait(const QString& doing) {
    const int request = ++m_labRequest;
    m_status->setText(doing);
    QTimer::singleShot(m_labWaitMs, this, [this, request] {
        if (request == m_labRequest)
            labFailed(tr("The lab database did not answer within %1 s.")
                          .arg(m_labWaitMs / 1000.0, 0, 'g', 3));
    });
    return request;
}

bool frmRuns::labAnswered(int request) {
    // Only the latest request, and only while the lab's list is still wanted.
    return request == m_labRequest && m_labSwitch->isChecked();
}

void frmRuns::readLab() {
    const int request = beginLabWait(tr("Reading the runs of the lab database\u2026"));
    const LabArchiveSettings s = m_labSettings;
    const RunFilter filter = m_model->filter();
    offThread<LabList>(
        this,
        [s, filter] {
            LabList out;
            for (LabRun& l : labRuns(s, filter, &out.error)) {
                out.instruments.push_back(l.instrument);
                out.runs.push_back(std::move(l.run));
            }
            return out;
        },
        [this, request](const LabList& list) {
            if (!labAnswered(request)) return;
            ++m_labRequest; // its deadline no longer holds
            if (!list.error.isEmpty()) {
                labFailed(list.error);
                return;
            }
            m_model->showLab(list.runs, list.instruments);
            m_list->setColumnHidden(RunListModel::Instrument, false);
            m_status->setText(tr("%n run(s) of the lab database", nullptr, int(list.runs.size())));
        });
}

int frmRuns::labRow() const {
    const QModelIndex i = m_list->currentIndex();
    if (i.isValid() && m_list->selectionModel()->isRowSelected(i.row(), {})) return i.row();
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool frmRuns::openLabRun(int row) {
    if (row < 0 || row >= m_model->rowCount()) return false;
    const RunInfo run = m_model->runAt(row);
    const QString instrument = m_model->instrumentAt(row);
    const int request = beginLabWait(
        tr("Reading run %1 of %2 from the lab database\u2026").arg(run.id).arg(instrument));
    const LabArchiveSettings s = m_labSettings;
    struct Read {
        LabRunData data;
        QString error;
    };
    offThread<Read>(
        this,
        [s, instrument, uuid = run.uuid] {
            Read r;
            r.data = labRunData(s, instrument, uuid, &r.error);
            return r;
        },
        [this, request, run, instrument](const Read& r) {
            if (!labAnswered(request)) return;
            ++m_labRequest;
            if (!r.error.isEmpty()) {
                labFailed(r.error);
                return;
            }
            m_runView->show(run, r.data.readings, r.data.events);
            m_tabs->setCurrentWidget(m_runView);
            m_status->setText(tr("Run %1 of %2 from the lab database: %n reading(s)", nullptr,
                                 int(r.data.readings.size()))
                                  .arg(run.id)
                                  .arg(instrument));
        });
    return true;
}

void frmRuns::labFailed(const QString& why) {
    ++m_labRequest;
    {
        const QSignalBlocker quiet(m_labSwitch);
        m_labSwitch->setChecked(false);
    }
    updateTitle();
    m_list->setColumnHidden(RunListModel::Instrument, true);
    m_model->showLocal();
    // In the status line, not a box: the archive's list is back and nothing waits on an answer.
    m_status->setText(why + QLatin1Char(' ') + tr("The run archive of this computer is shown."));
}

} // namespace tamrix
