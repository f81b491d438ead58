// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/frmFilm.h"
#include "support/ScopedFlag.h"

#include "films/core/FilmRules.h"
#include "films/frmStatus.h"
#include "support/widgets/UpDown.h"
#include "ui_frmFilm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>

namespace tamrix {

// Connects the film editor's window to FilmEditor in both directions. User actions come in through
// the connections made in bindControls and go to the editor's handlers; the editor answers through
// the FilmEditorView functions, which set the controls. Setters whose signals could pass for user
// input hold m_filling, and the handlers for the list, the name, the material and the typed time
// check it, so the editor's own updates do not come back as edits. The list shows the editor's
// model directly, and its current and selected rows are saved before a reset and put back in
// showFilmList.
frmFilm::frmFilm(Instrument& cmds, Dialogs& dialogs, EventPump& pump, QString& dbFile,
                 const QString& programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ui(std::make_unique<Ui::frmFilm>()),
      m_status(new frmStatus(pump, this)),
      m_editor(FilmEditorParts{cmds, *m_status, dialogs, pump, dbFile, programFolder}, *this) {
    ui->setupUi(this);
    // The boxes are looked up by object name, so the number at the end of the name in the form
    // must stay equal to the index used here.
    for (int k = 0; k < FilmEditorView::Params; ++k)
        txtParam[size_t(k)] = findChild<QLineEdit*>(QStringLiteral("txtParam_%1").arg(k));
    for (int k = 0; k < SensorBoxes; ++k)
        chkSensAvg[size_t(k)] = findChild<QCheckBox*>(QStringLiteral("chkSensAvg_%1").arg(k));
    cmdDownload = {ui->cmdDownload_0, ui->cmdDownload_1};
    nameForScreenReaders();
    // The arrows stand as high as the box they belong to.
    for (UpDown* spin : {ui->spnMinutes, ui->spnSeconds})
        spin->setFixedHeight(ui->txtMinutes->sizeHint().height());
    ui->spnMinutes->setRange(0, MaxMinutes);
    ui->spnSeconds->setRange(0, MaxSeconds);
    ui->txtMinutes->setValidator(new QIntValidator(0, MaxMinutes, ui->txtMinutes));
    ui->txtSeconds->setValidator(new QIntValidator(0, MaxSeconds, ui->txtSeconds));
    setTime(0, 0);
    // The list shows the editor's own film list; it keeps its rows on the list read anew.
    ui->lstDBFilms->setModel(&m_editor.filmList());
    // The rows must be noted before the reset, because the view has no current row and no
    // selection after it. showFilmList puts them back.
    connect(&m_editor.filmList(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptCurrent = currentFilmRow();
        m_keptSelected = selectedFilmRows();
    });
    sizeFilmList();
    // This has to follow setModel, which gives the view a new selection model: bindControls
    // connects to that one.
    bindControls();
    // Escape closes the editor as Close does, with the same question about an upload.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmFilm::nameForScreenReaders() {
    // The time's two boxes share one caption, the sensors' boxes show only a number, and the
    // material's editor inside its combo box has no caption of its own.
    ui->txtMinutes->setAccessibleName(tr("Time set point, minutes"));
    ui->spnMinutes->setAccessibleName(tr("Time set point, minutes"));
    ui->txtSeconds->setAccessibleName(tr("Time set point, seconds"));
    ui->spnSeconds->setAccessibleName(tr("Time set point, seconds"));
    for (int k = 0; k < SensorBoxes; ++k)
        chkSensAvg[size_t(k)]->setAccessibleName(tr("Sensor %1").arg(k + 1));
    ui->lstDBFilms->setAccessibleName(tr("Films by material"));
    if (QLineEdit* edit = ui->dbcMaterial->lineEdit()) edit->setAccessibleName(tr("Material"));
}

frmFilm::~frmFilm() {
    // The override cursor belongs to the whole application, so one left pushed would outlive this
    // window.
    if (m_busyCursor) QApplication::restoreOverrideCursor();
}

void frmFilm::sizeFilmList() {
    // Column widths of 3 and 10 characters, and room for the header's names.
    QTreeView* list = ui->lstDBFilms;
    const QFontMetrics fm(list->font());
    const int pad = fm.horizontalAdvance(QLatin1Char('0')) * 2;
    // The wider of three digits and the caption decides. If a digit is 8 pixels wide and the
    // caption 60, pad is 16 and the column gets 60 + 16 = 76.
    const int number = std::max(fm.horizontalAdvance(QStringLiteral("000")),
                                fm.horizontalAdvance(QStringLiteral("FilmNum"))) +
                       pad;
    list->header()->resizeSection(0, number);
    list->header()->setStretchLastSection(true);
    list->setMinimumWidth(number + fm.horizontalAdvance(QStringLiteral("WWWWWWWWWW")) + pad);
}

void frmFilm::bindControls() {
    FilmEditor& e = m_editor;
    connect(ui->lstDBFilms->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                if (!m_filling) m_editor.lstDBFilms_Click();
            });
    // Enter, or leaving the box after a change.
    connect(ui->txtParam_5, &QLineEdit::editingFinished, this, [this] {
        if (!m_filling) m_editor.EditFilmName();
    });
    const auto materialChanged = [this] {
        if (!m_filling) m_editor.dbcMaterial_Change();
    };
    // These two signals come from the user choosing or typing; filling the box from code does not
    // raise them.
    connect(ui->dbcMaterial, &QComboBox::textActivated, this, materialChanged);
    connect(ui->dbcMaterial->lineEdit(), &QLineEdit::textEdited, this, materialChanged);
    // clicked is raised by the user and not by setChecked, so neither this handler nor
    // setSensorChecked needs m_filling.
    for (int k = 0; k < SensorBoxes; ++k)
        connect(chkSensAvg[size_t(k)], &QCheckBox::clicked, this,
                [this, k](bool checked) { m_editor.chkSensAvg_Click(k, checked); });
    connect(ui->spnMinutes, &UpDown::changed, this, &frmFilm::timeChanged);
    connect(ui->spnSeconds, &UpDown::changed, this, &frmFilm::timeChanged);
    connect(ui->txtMinutes, &QLineEdit::editingFinished, this,
            [this] { timeTyped(ui->txtMinutes, ui->spnMinutes); });
    connect(ui->txtSeconds, &QLineEdit::editingFinished, this,
            [this] { timeTyped(ui->txtSeconds, ui->spnSeconds); });

    connect(ui->cmdNewMat, &QPushButton::clicked, this, [&e] { e.cmdNewMat_Click(); });
    connect(ui->cmdAddFilm, &QPushButton::clicked, this, [&e] { e.cmdAddFilm_Click(); });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [&e] { e.cmdDelete_Click(); });
    connect(ui->cmdUpload, &QPushButton::clicked, this, [&e] { e.cmdUpload_Click(); });
    for (int index = 0; index < 2; ++index)
        connect(cmdDownload[size_t(index)], &QPushButton::clicked, this,
                [&e, index] { e.cmdDownload_Click(index); });
    connect(ui->cmdDefaults, &QPushButton::clicked, this, [&e] { e.cmdDefaults_Click(); });
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileOpen, &QAction::triggered, this, [&e] { e.mnuFileOpen_Click(); });
    connect(ui->mnuFileSave, &QAction::triggered, this, [&e] { e.mnuFileSave_Click(); });
    connect(ui->mnuFileExport, &QAction::triggered, this, [&e] { e.mnuFileExport_Click(); });
    connect(ui->mnuFileImport, &QAction::triggered, this, [&e] { e.mnuFileImport_Click(); });
}

void frmFilm::timeChanged() {
    {
        // The inner block ends the flag before the editor is called, so the editor's work does not
        // run with the user's signals ignored.
        ScopedFlag filling(m_filling);
        ui->txtMinutes->setText(QString::number(ui->spnMinutes->value()));
        ui->txtSeconds->setText(secondsText(ui->spnSeconds->value()));
    }
    m_editor.spnTime_Change(ui->spnMinutes->value(), ui->spnSeconds->value());
}

void frmFilm::timeTyped(QLineEdit* box, UpDown* spin) {
    if (m_filling) return;
    bool ok = false;
    const int v = box->text().toInt(&ok);
    // Text that is no number leaves the control as it was, and the lines below then replace that
    // text with the old value.
    if (ok) spin->stepTo(v);
    // Whatever was typed, the box shows the control's value.
    ScopedFlag filling(m_filling);
    ui->txtMinutes->setText(QString::number(ui->spnMinutes->value()));
    ui->txtSeconds->setText(secondsText(ui->spnSeconds->value()));
}

void frmFilm::closeEvent(QCloseEvent* event) {
    // The editor can refuse the close, and ignoring the event keeps the window open. The Close
    // button and Escape both arrive here through close().
    if (!m_editor.Form_QueryUnload()) {
        event->ignore();
        return;
    }
    // Hiding the progress also takes back the busy pointer if it is still pushed.
    m_status->ProgressHide();
    event->accept();
}

void frmFilm::showFilmList(const QAbstractItemModel& list) {
    ScopedFlag filling(m_filling);
    const int rows = list.rowCount();
    // Rows are restored by position, not by film. The current row goes first and without selecting
    // anything; the kept selection is added afterwards.
    if (m_keptCurrent >= 0 && m_keptCurrent < rows) setCurrentFilmRow(m_keptCurrent);
    // Runs of rows as one range each: a selection of thousands is restored in a few steps.
    QItemSelection kept;
    // Relies on the rows being ascending and without duplicates, as selectedFilmRows returns them.
    // Rows 2, 3, 4, 8 form the runs 2 to 4 and 8; if the new list has 4 rows, the first is cut to
    // 2 to 3 and the second ends the loop.
    for (qsizetype k = 0; k < m_keptSelected.size();) {
        const int first = m_keptSelected[k];
        int last = first;
        while (++k < m_keptSelected.size() && m_keptSelected[k] == last + 1) ++last;
        if (first >= rows) break;
        kept.select(list.index(first, 0), list.index(std::min(last, rows - 1), 0));
    }
    if (!kept.isEmpty())
        ui->lstDBFilms->selectionModel()->select(kept, QItemSelectionModel::Select |
                                                           QItemSelectionModel::Rows);
    // The kept rows are used once, so a later call without a reset in between leaves the selection
    // alone.
    m_keptCurrent = -1;
    m_keptSelected.clear();
}

int frmFilm::currentFilmRow() const {
    const QModelIndex current = ui->lstDBFilms->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> frmFilm::selectedFilmRows() const {
    QList<int> rows;
    for (const QItemSelectionRange& range : ui->lstDBFilms->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows << r;
    // Selection ranges may cover the same row more than once, for instance one range per column,
    // so the rows are sorted and duplicates removed.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void frmFilm::selectOnlyFilmRow(int row) {
    ScopedFlag filling(m_filling);
    QTreeView* list = ui->lstDBFilms;
    const QModelIndex at = list->model()->index(row, 0);
    // Clearing comes before the check, so a row that does not exist, such as -1, leaves nothing
    // selected.
    list->clearSelection();
    if (!at.isValid()) return;
    // This changes the current row and would call lstDBFilms_Click, were m_filling not set.
    list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    list->scrollTo(at);
}

void frmFilm::setCurrentFilmRow(int row) {
    ScopedFlag filling(m_filling);
    QTreeView* list = ui->lstDBFilms;
    const QModelIndex at = list->model()->index(row, 0);
    if (!at.isValid()) return;
    // NoUpdate moves the current row without touching the selection, unlike selectOnlyFilmRow,
    // which replaces it.
    list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    list->scrollTo(at);
}

void frmFilm::setParam(int k, const QString& text) {
    ScopedFlag filling(m_filling);
    QLineEdit* box = txtParam.at(size_t(k));
    box->setText(text);
    // From here paramEdited reports false until the user changes the text.
    box->setModified(false);
}

QString frmFilm::param(int k) const {
    return txtParam.at(size_t(k))->text();
}

bool frmFilm::paramEdited(int k) const {
    return txtParam.at(size_t(k))->isModified();
}

void frmFilm::setParamEnabled(int k, bool enabled) {
    txtParam.at(size_t(k))->setEnabled(enabled);
}

void frmFilm::setMaterialChoices(const QStringList& names) {
    ScopedFlag filling(m_filling);
    // Clearing and refilling the combo box changes its edit text, so the text is saved here and
    // put back after the new names are in.
    const QString text = ui->dbcMaterial->currentText();
    ui->dbcMaterial->clear();
    ui->dbcMaterial->addItems(names);
    ui->dbcMaterial->setEditText(text);
}

void frmFilm::setMaterialText(const QString& text) {
    ScopedFlag filling(m_filling);
    const int index = ui->dbcMaterial->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A listed name also becomes the current item, so the open list marks the right entry. The
    // match is exact, case included; a name that is not listed is shown as text only.
    if (index >= 0) ui->dbcMaterial->setCurrentIndex(index);
    ui->dbcMaterial->setEditText(text);
}

QString frmFilm::materialText() const {
    return ui->dbcMaterial->currentText();
}

void frmFilm::setSensorChecked(int k, bool checked) {
    chkSensAvg.at(size_t(k))->setChecked(checked);
}

void frmFilm::setSensorEnabled(int k, bool enabled) {
    chkSensAvg.at(size_t(k))->setEnabled(enabled);
}

void frmFilm::setTime(int minutes, int seconds) {
    ScopedFlag filling(m_filling);
    ui->spnMinutes->setValue(minutes);
    ui->spnSeconds->setValue(seconds);
    // The boxes are filled from the controls and not from the arguments, so box and control agree
    // even if a control adjusts the value.
    ui->txtMinutes->setText(QString::number(ui->spnMinutes->value()));
    ui->txtSeconds->setText(secondsText(ui->spnSeconds->value()));
}

void frmFilm::setTransferEnabled(bool enabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(ui->cmdUpload), static_cast<QWidget*>(cmdDownload[0]),
          static_cast<QWidget*>(cmdDownload[1]), static_cast<QWidget*>(ui->cmdDefaults)})
        w->setEnabled(enabled);
}

void frmFilm::setDatabaseEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdAddFilm), static_cast<QWidget*>(ui->cmdNewMat),
                       static_cast<QWidget*>(ui->cmdDelete)})
        w->setEnabled(enabled);
    for (QAction* a : {ui->mnuFileSave, ui->mnuFileExport, ui->mnuFileImport})
        a->setEnabled(enabled);
}

void frmFilm::setCommandsEnabled(bool enabled) {
    // Only the contents and the menu are disabled. The window itself stays enabled, so its title
    // bar and the Escape shortcut still lead to closeEvent, where the editor decides.
    ui->centralwidget->setEnabled(enabled);
    ui->menubar->setEnabled(enabled);
}

void frmFilm::setBusyCursor(bool busy) {
    // Override cursors form a stack, so a repeated call with the same value must not push or pop
    // again. This keeps one push to one pop, and the destructor relies on it.
    if (busy == m_busyCursor) return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmFilm::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

} // namespace tamrix
