// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/frmRuns.h"

#include "archive/OverlayView.h"
#include "archive/RunView.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunListModel.h"
#include "archive/core/RunOverlay.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tamrix {

namespace {

// Taken when shown, once the language is installed.
QString Title() {
    return QCoreApplication::translate("frmRuns", "Runs");
}

// The parent owns the button, so the returned pointer needs no delete. The name is set as the Qt
// object name, which findChild and style sheets look up, so changing it breaks whatever finds the
// button by it.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The model is built from m_store, so m_store must stay declared before m_model in the class:
// members are initialised in the order of declaration, whatever this list says. Qt::Window makes
// it a window of its own even when it has a parent. The archive isn't opened here; the list has
// nothing to read until openArchive() is called.
frmRuns::frmRuns(const QString& archivePath, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), m_path(archivePath), m_dialogs(dialogs),
      m_model(std::make_unique<RunListModel>(m_store)) {
    setObjectName(QStringLiteral("frmRuns"));
    // Made in the order they read, top to bottom, so that Tab goes through them so.
    QWidget* filter = makeFilterBar();
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("lstRuns"));
    m_list->setModel(m_model.get());
    m_list->setAccessibleName(tr("Runs"));
    // Whole rows, because selectedIds() asks the selection model for selectedRows(), which returns
    // just the rows selected in every column.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(true);
    // With sorting already on, moving the indicator also sorts the model, so the list starts with
    // the latest date on top.
    m_list->horizontalHeader()->setSortIndicator(RunListModel::Date, Qt::DescendingOrder);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->horizontalHeader()->setSectionResizeMode(RunListModel::Notes, QHeaderView::Stretch);
    m_list->verticalHeader()->setVisible(false);
    // Rows of one height: the view need not measure 10,000 of them.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Follows the window's font: a font 16 pixels high gives rows of 22.
    m_list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Wide enough for a date with its time to the second, measured in the window's font, with 24
    // pixels to spare.
    m_list->horizontalHeader()->resizeSection(
        RunListModel::Date,
        fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 24);
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* listSide = new QVBoxLayout;
    listSide->addWidget(m_list, 1);
    listSide->addWidget(makeButtonBar());
    m_status = new QLabel(this);
    updateTitle();
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    listSide->addWidget(m_status);
    topLayout->addLayout(listSide, 3);
    topLayout->addWidget(makeNotesBox(), 1);
    m_runView = new RunView(this);
    m_overlayView = new OverlayView(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabView"));
    m_tabs->addTab(m_runView, QCoreApplication::translate("frmRuns", "&Run"));
    m_tabs->addTab(m_overlayView, QCoreApplication::translate("frmRuns", "O&verlay"));
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(m_tabs);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(split, 1);

    // The connections come after all the widgets are made: updateButtons() uses the buttons and
    // the notes boxes, whose pointers hold nothing valid before makeButtonBar() and makeNotesBox()
    // have run.
    connect(m_list, &QTableView::doubleClicked, this, [this] { openRun(currentId()); });
    // Connected after setModel(), which gives the view a new selection model; another setModel()
    // later would leave these two connections on the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmRuns::updateButtons);
    // Needed beside selectionChanged: the focus can move within several selected rows without
    // changing the selection, and currentId() then names another run.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmRuns::updateButtons);
    // A reset empties the selection without emitting selectionChanged, so the buttons and notes
    // boxes have to be brought up to date from here.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        // Only the lab's runs come from more than one instrument.
        m_list->setColumnHidden(RunListModel::Instrument, !m_model->showsLab());
        updateButtons();
    });
    // Set by hand for the start, since the handler above runs only at a reset of the model.
    m_list->setColumnHidden(RunListModel::Instrument, true);
    resize(1280, 860);
    updateButtons();
}

frmRuns::~frmRuns() = default;

// Builds the filter row and sets the fields search() reads. Enter in a text box or the Search
// button runs the search. The dates and their check boxes are not connected here, so a change to
// them counts from the next search(), which may also be the one that follows a deletion or a saved
// note.
QWidget* frmRuns::makeFilterBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_text = new QLineEdit(bar);
    m_text->setObjectName(QStringLiteral("txtSearch"));
    m_text->setPlaceholderText(
        QCoreApplication::translate("frmRuns", "Words in film, material, operator or notes"));
    m_film = new QLineEdit(bar);
    m_film->setObjectName(QStringLiteral("txtFilm"));
    m_film->setPlaceholderText(QCoreApplication::translate("frmRuns", "Film"));
    m_material = new QLineEdit(bar);
    m_material->setObjectName(QStringLiteral("txtMaterial"));
    m_material->setPlaceholderText(QCoreApplication::translate("frmRuns", "Material"));
    m_useSince = new QCheckBox(QCoreApplication::translate("frmRuns", "&From"), bar);
    m_useSince->setObjectName(QStringLiteral("chkSince"));
    // One month back by the calendar; addMonths() falls back to the last day of a shorter month,
    // so from 31 March it gives the end of February. The date has no effect until its box is
    // ticked.
    m_since = new QDateEdit(QDate::currentDate().addMonths(-1), bar);
    m_since->setObjectName(QStringLiteral("dtSince"));
    m_useUntil = new QCheckBox(QCoreApplication::translate("frmRuns", "&To"), bar);
    m_useUntil->setObjectName(QStringLiteral("chkUntil"));
    m_until = new QDateEdit(QDate::currentDate(), bar);
    m_until->setObjectName(QStringLiteral("dtUntil"));
    for (QDateEdit* d : {m_since, m_until}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* find = button(QCoreApplication::translate("frmRuns", "&Search"), "cmdSearch", bar);
    auto* label = new QLabel(QCoreApplication::translate("frmRuns", "Searc&h:"), bar);
    // Makes Alt+H move to the search text. The letters marked with & in the labels set in this
    // code all differ; a new label needs a free one, as a letter used twice only moves the focus
    // between its owners.
    label->setBuddy(m_text);
    row->addWidget(label);
    row->addWidget(m_text, 3);
    row->addWidget(m_film, 1);
    row->addWidget(m_material, 1);
    row->addWidget(m_useSince);
    row->addWidget(m_since);
    row->addWidget(m_useUntil);
    row->addWidget(m_until);
    row->addWidget(find);
    row->addWidget(m_labSwitch = makeLabSwitch(bar));
    // The boxes beside the first show their names only while empty.
    m_film->setAccessibleName(tr("Film"));
    m_material->setAccessibleName(tr("Material"));
    m_since->setAccessibleName(tr("From date"));
    m_until->setAccessibleName(tr("To date"));
    for (QLineEdit* e : {m_text, m_film, m_material})
        connect(e, &QLineEdit::returnPressed, this, &frmRuns::search);
    connect(find, &QPushButton::clicked, this, &frmRuns::search);
    return bar;
}

QWidget* frmRuns::makeButtonBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_open = button(QCoreApplication::translate("frmRuns", "&Open"), "cmdOpen", bar);
    m_overlay =
        button(QCoreApplication::translate("frmRuns", "&Add to Overlay"), "cmdOverlay", bar);
    m_delete = button(QCoreApplication::translate("frmRuns", "&Delete\u2026"), "cmdDelete", bar);
    m_csv =
        button(QCoreApplication::translate("frmRuns", "Export &CSV\u2026"), "cmdExportCsv", bar);
    m_log = button(QCoreApplication::translate("frmRuns", "Export Data &Log\u2026"), "cmdExportLog",
                   bar);
    m_copy = button(QCoreApplication::translate("frmRuns", "Co&py"), "cmdCopy", bar);
    m_report = button(QCoreApplication::translate("frmRuns", "Report\u2026"), "cmdReport", bar);
    m_print = button(QCoreApplication::translate("frmRuns", "Pr&int\u2026"), "cmdPrint", bar);
    for (QPushButton* b : {m_open, m_overlay, m_delete, m_csv, m_log, m_copy, m_report, m_print})
        row->addWidget(b);
    row->addStretch(1);
    connect(m_open, &QPushButton::clicked, this, [this] { openRun(currentId()); });
    connect(m_overlay, &QPushButton::clicked, this, &frmRuns::overlaySelected);
    connect(m_delete, &QPushButton::clicked, this, &frmRuns::deleteSelected);
    connect(m_csv, &QPushButton::clicked, this, [this] { exportRun(true); });
    connect(m_log, &QPushButton::clicked, this, [this] { exportRun(false); });
    connect(m_copy, &QPushButton::clicked, this, &frmRuns::copyRun);
    connect(m_report, &QPushButton::clicked, this, [this] { reportRun(false); });
    connect(m_print, &QPushButton::clicked, this, [this] { reportRun(true); });
    // Both stay hidden until setReportMaking() supplies the function behind them.
    m_report->hide();
    m_print->hide();
    return bar;
}

QWidget* frmRuns::makeNotesBox() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_operator = new QLineEdit(box);
    m_operator->setObjectName(QStringLiteral("txtOperator"));
    m_notes = new QPlainTextEdit(box);
    m_notes->setObjectName(QStringLiteral("txtNotes"));
    // Edits stay in the two boxes until this is pressed. updateButtons() fills both again from the
    // model when the selection or the current row changes or the model is reset.
    m_keep = button(QCoreApplication::translate("frmRuns", "&Keep Notes"), "cmdKeepNotes", box);
    form->addRow(QCoreApplication::translate("frmRuns", "Op&erator:"), m_operator);
    form->addRow(QCoreApplication::translate("frmRuns", "&Notes:"), m_notes);
    form->addRow(QString(), m_keep);
    connect(m_keep, &QPushButton::clicked, this, &frmRuns::saveNotes);
    return box;
}

QString frmRuns::openArchive() {
    // Write access: notes, deletions and imports change the file; runs are recorded elsewhere.
    const QString error = m_store.open(m_path, RunStore::Access::Write);
    // The first search fills the list. An error is handed to the caller and not shown here.
    if (error.isEmpty()) search();
    return error;
}

// Builds the filter from the boxes and passes it to the model, then takes one of two ways. With
// the lab's runs shown, readLab() does the reading and the method returns at once. Otherwise the
// selection is carried over the reload, so that callers such as saveNotes() can refresh the list
// without the user losing their place.
void frmRuns::search() {
    RunFilter f;
    f.text = m_text->text();
    f.film = m_film->text();
    f.material = m_material->text();
    // Whole local days, as the console takes a date.
    if (m_useSince->isChecked()) f.since = QDateTime(m_since->date(), QTime(0, 0)).toUTC();
    // The To day counts in full, up to its last millisecond. On a clock two hours ahead of UTC it
    // ends at 21:59:59.999 UTC. Unticked, the filter's limit keeps its default.
    if (m_useUntil->isChecked())
        f.until = QDateTime(m_until->date(), QTime(23, 59, 59, 999)).toUTC();
    if (m_model->showsLab()) {
        m_model->setFilter(f);
        readLab();
        return;
    }
    // Taken before the filter is set, and as ids, since the new list may hold the same runs in
    // other rows or not at all.
    const std::vector<qint64> selected = selectedIds();
    m_model->setFilter(f);
    if (!m_model->error().isEmpty()) showError(m_model->error());
    selectIds(selected);
}

// The focus can rest on a row that is not selected, for instance after Ctrl+click has taken it out
// of the selection. Then the lowest selected id is used: with 4 and 9 selected and the focus on an
// unselected 7, the result is 4. Nothing selected gives 0, which callers treat as no run.
qint64 frmRuns::currentId() const {
    const QModelIndex i = m_list->currentIndex();
    if (i.isValid() && m_list->selectionModel()->isRowSelected(i.row(), {}))
        return m_model->runAt(i.row()).id;
    const std::vector<qint64> ids = selectedIds();
    return ids.empty() ? 0 : ids.front();
}

std::vector<qint64> frmRuns::selectedIds() const {
    std::vector<qint64> ids;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
        ids.push_back(m_model->runAt(i.row()).id);
    // The selection model promises no useful order. Sorting makes the result independent of how
    // the list is sorted or was clicked, and lets currentId() take the lowest id from the front.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Replaces the selection with the rows of these ids. Ids not in the list are skipped, and if none
// is found the selection ends up empty.
void frmRuns::selectIds(const std::vector<qint64>& ids) {
    QItemSelection sel;
    for (qint64 id : ids)
        if (const int row = m_model->rowOf(id); row >= 0)
            sel.select(m_model->index(row, 0), m_model->index(row, RunListModel::Columns - 1));
    m_list->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // The focus goes to the row of the first id that was found. NoUpdate moves it without touching
    // the selection just made; an ordinary move would reduce several rows to one.
    if (!sel.isEmpty())
        m_list->selectionModel()->setCurrentIndex(sel.indexes().first(),
                                                  QItemSelectionModel::NoUpdate);
}

// Derives the state of the buttons and notes boxes from the selection. Actions on one run depend
// on currentId(), while overlay and delete need only a selection. The lab check comes last because
// it must override what was enabled before it.
void frmRuns::updateButtons() {
    const std::vector<qint64> ids = selectedIds();
    const bool one = currentId() != 0;
    for (QPushButton* b : {m_open, m_csv, m_log, m_copy, m_report, m_print, m_keep})
        b->setEnabled(one);
    m_overlay->setEnabled(!ids.empty());
    m_delete->setEnabled(!ids.empty());
    // Stays -1 without a run, which empties both boxes below so that they don't show the notes of
    // a run no longer selected.
    const int row = one ? m_model->rowOf(currentId()) : -1;
    m_operator->setText(row >= 0 ? m_model->runAt(row).operatorName : QString());
    m_notes->setPlainText(row >= 0 ? m_model->runAt(row).notes : QString());
    m_operator->setEnabled(one);
    m_notes->setEnabled(one);
    // The lab's runs are read only: they are opened, nothing else.
    if (m_model->showsLab())
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_overlay, m_delete, m_csv, m_log, m_copy, m_report,
                                             m_print, m_keep, m_operator, m_notes})
            w->setEnabled(false);
}

// Returns whether a run was opened. With the lab's runs shown the id is ignored and the row from
// labRow() is opened instead. Otherwise the run is read afresh from the store; id 0 or a run the
// store doesn't return gives false and leaves the view and the tab as they were.
bool frmRuns::openRun(qint64 id) {
    if (m_model->showsLab()) return openLabRun(labRow());
    const std::optional<RunInfo> run = id ? m_store.run(id) : std::nullopt;
    if (!run) return false;
    m_runView->show(*run, m_store.readings(id), m_store.events(id));
    m_tabs->setCurrentWidget(m_runView);
    return true;
}

void frmRuns::overlaySelected() {
    std::vector<qint64> full;
    for (qint64 id : selectedIds()) {
        // Checked before the limit, so a run already in the overlay isn't counted among those left
        // out.
        if (m_overlayView->overlay().contains(id)) continue;
        const std::optional<RunInfo> run = m_store.run(id);
        if (!run) continue;
        // Runs are added in order of id until the overlay is full. With room for two and 3, 5, 8
        // and 9 newly selected, 3 and 5 go in and the message counts 2 more.
        if (m_overlayView->overlay().size() >= RunOverlay::MaxRuns) {
            full.push_back(id);
            continue;
        }
        m_overlayView->add({*run, m_store.readings(id), m_store.events(id)});
    }
    m_tabs->setCurrentWidget(m_overlayView);
    if (!full.empty())
        m_dialogs.messageBox(QCoreApplication::translate(
                                 "frmRuns", "The overlay shows %1 runs at most; %2 more were "
                                            "not added. Clear it or take runs out first.")
                                 .arg(RunOverlay::MaxRuns)
                                 .arg(full.size()),
                             Title(), MsgButtons::Ok, MsgIcon::Information);
}

void frmRuns::deleteSelected() {
    const std::vector<qint64> ids = selectedIds();
    if (ids.empty()) return;
    QStringList names;
    // Labels come from the list, so they must be collected while the runs are still in it. Each id
    // was read from a selected row, so rowOf() finds it.
    for (qint64 id : ids) names << RunOverlay::labelOf(m_model->runAt(m_model->rowOf(id)));
    const QString text =
        (ids.size() == 1
             ? QCoreApplication::translate("frmRuns",
                                           "Delete this run and its readings from the archive?")
             : QCoreApplication::translate("frmRuns",
                                           "Delete these %1 runs and their readings from the "
                                           "archive?")
                   .arg(ids.size())) +
        QStringLiteral("\n\n") + names.join(QLatin1Char('\n'));
    // Any answer other than Yes, including closing the box if that is reported differently, leaves
    // the archive untouched.
    if (m_dialogs.messageBox(text, Title(), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    const QString error = m_store.deleteRuns(ids);
    if (!error.isEmpty()) showError(error);
    for (qint64 id : ids)
        if (m_overlayView->overlay().contains(id)) {
            // The overlay must not keep showing runs the archive no longer has.
            std::vector<RunOverlay::Run> keep;
            // The runs to keep are copied out first, because clear() empties the overlay they are
            // read from. One pass leaves out all the deleted ids, hence the break: with 2, 5 and 7
            // shown and 5 and 7 deleted, the match on 5 rebuilds the overlay with 2 alone.
            for (const auto& r : m_overlayView->overlay().runs())
                if (std::find(ids.begin(), ids.end(), r.info.id) == ids.end()) keep.push_back(r);
            m_overlayView->clear();
            for (auto& r : keep) m_overlayView->add(std::move(r));
            break;
        }
    if (std::find(ids.begin(), ids.end(), m_runView->run().id) != ids.end()) m_runView->clear();
    search();
}

void frmRuns::saveNotes() {
    const qint64 id = currentId();
    if (!id) return;
    // The operator loses blanks at both ends; the notes are stored as typed.
    const QString error =
        m_store.setOperatorAndNotes(id, m_operator->text().trimmed(), m_notes->toPlainText());
    if (!error.isEmpty()) showError(error);
    search();
}

void frmRuns::exportRun(bool asCsv) {
    const qint64 id = currentId();
    const std::optional<RunInfo> run = id ? m_store.run(id) : std::nullopt;
    if (!run) return;
    FileRequest r;
    r.open = false;
    r.title = asCsv ? QCoreApplication::translate("frmRuns", "Export Run as CSV")
                    : QCoreApplication::translate("frmRuns", "Export Run as Data Log");
    r.filter = asCsv ? QCoreApplication::translate("frmRuns", "CSV files (*.csv);;All files (*)")
                     : QCoreApplication::translate("frmRuns", "Data logs (*.txt);;All files (*)");
    r.defaultSuffix = asCsv ? QStringLiteral("csv") : QStringLiteral("txt");
    // Run 42 is offered as run-42.csv or run-42.txt.
    r.startPath = QStringLiteral("run-%1.%2").arg(id).arg(r.defaultSuffix);
    r.confirmOverwrite = true;
    r.owner = this;
    const QString path = m_dialogs.chooseFile(r);
    if (path.isEmpty()) return;
    // Read only once a path is chosen, so a cancelled dialog costs no reading.
    const std::vector<ReadingRow> rows = m_store.readings(id);
    const QByteArray bytes = asCsv ? runexport::csv(*run, rows) : runexport::dataLog(*run, rows);
    // Written whole or not at all: a file cut short would pass for a shorter run.
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place of the target in commit(). The
    // tests stop at the first failure, and without a commit an existing file keeps its old
    // content. A short write or a -1 both differ from the size.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        showError(
            QCoreApplication::translate("frmRuns", "The run could not be written to \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void frmRuns::copyRun() {
    const qint64 id = currentId();
    const std::optional<RunInfo> run = id ? m_store.run(id) : std::nullopt;
    if (!run) return;
    // The same CSV as exportRun(true) writes, decoded from UTF-8 into text.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(runexport::csv(*run, m_store.readings(id))));
}

void frmRuns::reportRun(bool print) {
    const ReportMaking& make = print ? m_printReport : m_makeReport;
    const qint64 id = currentId();
    // The run is read only if there is both a run and a function to take it; calling an empty
    // std::function would throw.
    const std::optional<RunInfo> run = id && make ? m_store.run(id) : std::nullopt;
    if (run) make(*run, m_overlayView->overlay().reference());
}

void frmRuns::setReportMaking(ReportMaking make, ReportMaking print) {
    m_makeReport = std::move(make);
    m_printReport = std::move(print);
    // Tests the members, not the parameters, which have been moved from. Each button follows its
    // own function, so one can show without the other.
    m_report->setVisible(bool(m_makeReport));
    m_print->setVisible(bool(m_printReport));
}

void frmRuns::showError(const QString& text) {
    m_dialogs.messageBox(text, Title(), MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace tamrix
