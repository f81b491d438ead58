// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/editor/FilmEditor.h"
#include "support/ScopedFlag.h"

#include "commands/Instrument.h"
#include "films/core/FilmRules.h"
#include "films/core/ProgressWindow.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmStore.h"
#include "films/store/FilmValues.h"
#include "films/transfer/FilmExchange.h"
#include "films/transfer/FilmTransfer.h"
#include "link/Link.h"
#include "link/LinkStatus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "support/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tamrix {

namespace {

// Labels of the value boxes, for the message about a text that is no number.
QString boxLabel(int k) {
    switch (k) {
    case FilmEditorView::Density: return QCoreApplication::translate("FilmEditor", "Density");
    case FilmEditorView::Tooling: return QCoreApplication::translate("FilmEditor", "Tooling");
    case FilmEditorView::ZFactor: return QCoreApplication::translate("FilmEditor", "Z Factor");
    case FilmEditorView::EndThick:
        return QCoreApplication::translate("FilmEditor", "Final Thickness");
    case FilmEditorView::ThickSet: return QCoreApplication::translate("FilmEditor", "Thick SetPt");
    default: return QCoreApplication::translate("FilmEditor", "Film Name");
    }
}

// Both the show and the store functions go through this mapping, so a box is read from and written
// to the same column. Name has no case of its own and falls to the default.
const QString& boxColumn(int k) {
    switch (k) {
    case FilmEditorView::Density: return col::Density;
    case FilmEditorView::Tooling: return col::Tooling;
    case FilmEditorView::ZFactor: return col::ZFactor;
    case FilmEditorView::EndThick: return col::EndThick;
    case FilmEditorView::ThickSet: return col::ThickSet;
    default: return col::FilmName;
    }
}

// Empty when the column holds no numeric value, so that a film without a number is told apart from
// film 0.
std::optional<qint16> filmNumber(const QVariant& v) {
    const auto n = numericValue(v);
    if (!n) return std::nullopt;
    return qint16(*n);
}

} // namespace

// The transfer and exchange objects keep working on the store and on this editor, so the store
// must be built first. Members are initialised in the order the header declares them, not in the
// order written here, so the store has to stay declared above the other two.
FilmEditor::FilmEditor(const FilmEditorParts& parts, FilmEditorView& view)
    : m_parts(parts), m_view(view), m_store(std::make_unique<FilmStore>()),
      m_transfer(std::make_unique<FilmTransfer>(parts.cmds, *m_store, *this)),
      m_exchange(std::make_unique<FilmExchange>(*m_store, parts.dialogs, *this)) {
    // The value boxes are bound: edits go into the row before a view moves, and the boxes
    // show the new current row after it.
    datDBSelected.beforeMove = [this] {
        // The Name box is left out on purpose: a new name is stored only by EditFilmName, which
        // has it accepted first.
        storeBoxes(datDBSelected,
                   {FilmEditorView::Tooling, FilmEditorView::EndThick, FilmEditorView::ThickSet});
    };
    // This refills the value boxes only. The sensor boxes, the time and the material combo are set
    // by ShowDBFilm, so a move made elsewhere does not update them.
    datDBSelected.afterMove = [this] { showFilmBoxes(); };
    datMaterial.beforeMove = [this] {
        storeBoxes(datMaterial, {FilmEditorView::Density, FilmEditorView::ZFactor});
    };
    datMaterial.afterMove = [this] { showMaterialBoxes(); };
}

// Defined here because the header only forward-declares the store, transfer and exchange classes,
// and unique_ptr needs their full types to delete them.
FilmEditor::~FilmEditor() = default;

// The loading flag stays set until the function returns, so sensor and time signals raised while
// the controls are filled store nothing. An empty version text counts as no instrument: the
// transfer buttons go off, but the database is opened all the same.
void FilmEditor::Form_Load() {
    ScopedFlag loading(m_loading);
    m_uploadUnsaved = false;
    const Link& link = m_parts.cmds.link();
    const bool versionKnown = !link.Comm_GetVersion().isEmpty();
    if (!versionKnown) {
        m_view.setTransferEnabled(false);
    } else if (isTwoSensorInstrument(versionKnown, link.Comm_GetSensorCount())) {
        // Boxes count from 0, so starting at 2 leaves sensors 1 and 2 usable and disables the box
        // of sensor 3 and those above it.
        m_twoSensor = true;
        for (int k = 2; k < SensorBoxes; ++k) m_view.setSensorEnabled(k, false);
    }
    DBOpen();
}

// A false result keeps the window open. The question about an upload comes before closeDatabase,
// because saving copies the current database and then opens the copy.
bool FilmEditor::Form_QueryUnload() {
    if (m_busy) return false;
    // closeDatabase stores the edits again, which does no harm: storeBoxes sets every edited box
    // anew, and a box that was set counts as unedited.
    storeEdits();
    if (m_uploadUnsaved &&
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor", "Save Uploaded Data to a database?"),
            applicationTitle(), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
        mnuFileSave_Click();
    closeDatabase();
    return true;
}

// The name is kept as given for displayName(), and only the caption trims it. A name "a.mdb "
// gives the caption "Films - [a.mdb]", and an empty name, as after a refused database, gives plain
// "Films".
void FilmEditor::FormCaption(const QString& name) {
    m_displayName = name;
    m_view.setCaption(name.isEmpty() ? QCoreApplication::translate("FilmEditor", "Films")
                                     : QCoreApplication::translate("FilmEditor", "Films - [") +
                                           name.trimmed() + QLatin1Char(']'));
}

// A closed store is not an error: the list is emptied and the result is true. The window learns of
// the new rows only through showFilmList, which has to follow.
bool FilmEditor::readFilmList() {
    if (!m_store->isOpen()) {
        m_films.clear();
        return true;
    }
    auto films = m_store->filmList();
    // Moving the list out leaves the optional engaged, so the return below still tells a
    // successful read from a failed one.
    m_films.assign(films ? std::move(*films) : QList<FilmStore::ListedFilm>());
    return films.has_value();
}

void FilmEditor::showFilmList() {
    m_view.showFilmList(m_films);
}

// Takes the names from the rows datMatAll already holds, so after an addition that view must be
// refreshed first.
void FilmEditor::showMaterialList() {
    QStringList names;
    for (int r = 0; r < datMatAll.rowCount(); ++r)
        names << datMatAll.valueAt(r, col::Material).toString();
    m_view.setMaterialChoices(names);
}

void FilmEditor::showFilmBoxes() {
    const bool film = datDBSelected.hasCurrent();
    for (int k : {FilmEditorView::Name, FilmEditorView::Tooling, FilmEditorView::EndThick,
                  FilmEditorView::ThickSet}) {
        m_view.setParam(k, valueText(datDBSelected.value(boxColumn(k))));
        m_view.setParamEnabled(k, film);
    }
}

// Density and Z factor belong to the material's row, not to the film's. An edit in these boxes
// therefore counts for every film that names this material.
void FilmEditor::showMaterialBoxes() {
    for (int k : {FilmEditorView::Density, FilmEditorView::ZFactor}) {
        m_view.setParam(k, valueText(datMaterial.value(boxColumn(k))));
        m_view.setParamEnabled(k, datMaterial.hasCurrent());
    }
}

// Writes edited boxes into the current row of the given view. An edited box ends up showing the
// row's value, whether its text was stored, was no number or failed to be written. For example,
// "abc" typed for Tooling brings the message, and then the old tooling is back in the box.
void FilmEditor::storeBoxes(RecordView& rows, std::initializer_list<int> boxes) {
    for (int k : boxes) {
        // An unedited box is skipped, so a stored value is not overwritten by its own displayed
        // text.
        if (!m_view.paramEdited(k)) continue;
        const QString text = m_view.param(k);
        const QString& column = boxColumn(k);
        // With no row to take the text, it is dropped; clearing the box also resets its edited
        // mark.
        if (!rows.hasCurrent()) {
            m_view.setParam(k, QString());
            continue;
        }
        const auto v = typedValue(text);
        if (!v) {
            m_parts.dialogs.messageBox(QStringLiteral("\"%1\" is not a number. %2 keeps its "
                                                      "value.")
                                           .arg(text, boxLabel(k)),
                                       applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        } else if (!rows.setValue(column, *v)) {
            databaseError(rows.error());
        }
        // Read back from the row rather than from the typed text. Setting the box also clears its
        // edited mark, so the next storeEdits does not repeat the write or the message.
        m_view.setParam(k, valueText(rows.value(column)));
    }
}

void FilmEditor::storeEdits() {
    storeBoxes(datDBSelected,
               {FilmEditorView::Tooling, FilmEditorView::EndThick, FilmEditorView::ThickSet});
    storeBoxes(datMaterial, {FilmEditorView::Density, FilmEditorView::ZFactor});
}

// Shows the film of the current list row: first its value boxes through the afterMove hook, then
// its material, then sensors and time. The loading flag keeps chkSensAvg_Click and spnTime_Change
// from storing what is merely being displayed.
void FilmEditor::ShowDBFilm() {
    ScopedFlag loading(m_loading);
    int row = m_view.currentFilmRow();
    // The view may have no current row, or one beyond a list that has become shorter. With 3
    // films, row -1 or row 3 falls back to row 0; with an empty list there is nothing to show.
    if (row < 0 || row >= m_films.size()) {
        if (m_films.size() == 0) return;
        m_view.selectOnlyFilmRow(0);
        row = 0;
    }
    // The film of that row alone, by its key: another film of the same name is not it.
    if (!datDBSelected.showRow(m_films.id(row))) databaseError(datDBSelected.error());
    // If the row could not be fetched, the combo, sensors and time are left alone, as there are no
    // values to fill them with.
    if (!datDBSelected.hasCurrent()) return;
    // The combo text has to be set first, because dbcMaterial_Change looks the material up by that
    // text, and setting it runs no choice by itself.
    m_view.setMaterialText(datDBSelected.value(col::Material).toString());
    dbcMaterial_Change();
    showSensorsAndTime();
}

// Sensors and time each sit in a single column: the sensor value is tested once for each box, and
// the time is split into minutes and seconds, which spnTime_Change joins again.
void FilmEditor::showSensorsAndTime() {
    const auto sensors = numericValue(datDBSelected.value(col::SensorAvg));
    for (int k = 0; k < SensorBoxes; ++k) m_view.setSensorChecked(k, sensorBoxChecked(sensors, k));
    const TimeSetParts t = splitTimeSet(numericValue(datDBSelected.value(col::TimeSet)));
    m_view.setTime(t.minutes, t.seconds);
}

// Runs both for a choice in the combo and from ShowDBFilm. It moves the material view to the named
// row and then gives that material to the current film. A text that matches no material leaves the
// film's material as it was.
void FilmEditor::dbcMaterial_Change() {
    if (!datMaterial.showWhere(m_view.materialText())) databaseError(datMaterial.error());
    if (!datDBSelected.hasCurrent() || !datMaterial.hasCurrent()) return;
    // The name comes from the material row, not from the combo, so the film carries it as the
    // material table spells it. Comparing first means that merely showing a film writes nothing.
    const QVariant found = datMaterial.value(col::Material);
    if (datDBSelected.value(col::Material) != found &&
        !datDBSelected.setValue(col::Material, found))
        databaseError(datDBSelected.error());
}

// Stores the text of the Name box as the film's new name, once acceptFilmName agrees. Without a
// current film there is nothing to rename, and the list is read and shown anew instead.
void FilmEditor::EditFilmName() {
    if (!datDBSelected.hasCurrent()) {
        if (!readFilmList()) databaseError(m_store->error());
        showFilmList();
        return;
    }
    const auto number = filmNumber(datDBSelected.value(col::FilmNum));
    // An empty box is given a name derived from the film number before the check, so the user sees
    // the name that is being judged.
    if (m_view.param(FilmEditorView::Name).isEmpty())
        m_view.setParam(FilmEditorView::Name, filmNameFromBox(QString(), number));
    const auto name = acceptFilmName(m_parts.dialogs, m_view.param(FilmEditorView::Name), number);
    if (!name) return;
    // A current row was checked above, so the key is present. It finds the list row to rename and
    // fetches the film again.
    const qint64 id = *datDBSelected.currentId();
    if (!datDBSelected.setValue(col::FilmName, *name)) {
        databaseError(datDBSelected.error());
        return;
    }
    // Only this film's row of the list changes; the boxes show the row as stored.
    m_films.setName(m_films.rowOf(id, m_view.currentFilmRow()), *name);
    datDBSelected.showRow(id);
}

// The new value is worked out from the stored one and the clicked box, not from the other boxes on
// screen. While a film is being loaded the click is only the display changing, and it is ignored.
void FilmEditor::chkSensAvg_Click(int k, bool checked) {
    if (m_loading || !datDBSelected.hasCurrent()) return;
    const auto now = numericValue(datDBSelected.value(col::SensorAvg));
    if (!datDBSelected.setValue(col::SensorAvg, sensorAvgAfterClick(now, k, checked)))
        databaseError(datDBSelected.error());
}

void FilmEditor::spnTime_Change(int minutes, int seconds) {
    if (m_loading || !datDBSelected.hasCurrent()) return;
    if (!datDBSelected.setValue(col::TimeSet, joinTimeSet(minutes, seconds)))
        databaseError(datDBSelected.error());
}

// A closed store holds no rows, so the answer is false. A database error is reported here, and
// callers that get nullopt simply return without a second message.
std::optional<bool> FilmEditor::exists(const QString& table, const QString& column,
                                       const QVariant& v) {
    if (!m_store->isOpen()) return false;
    const auto found = m_store->exists(table, column, v);
    if (!found) databaseError(m_store->error());
    return found;
}

void FilmEditor::cmdNewMat_Click() {
    if (m_refused) return;
    const auto typed = m_parts.dialogs.inputBox(
        QCoreApplication::translate("FilmEditor", "Enter new material name:"),
        QCoreApplication::translate("FilmEditor", "New Material"), QString());
    // The database is ensured only after a name was entered, since ensureDatabase may create the
    // file: a cancelled prompt must not leave a new one behind.
    if (!typed || typed->isEmpty() || !ensureDatabase()) return;
    // The duplicate check uses the name after cutting, because two long names that differ only in
    // the part cut off would be stored as the same material.
    const QString stored = cutMaterialName(*typed);
    const auto taken = exists(col::Material, col::Material, stored);
    if (!taken) return;
    if (*taken) {
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor", "Duplicate name. Select another name for "
                                                      "Material"),
            QCoreApplication::translate("FilmEditor", "Material Name already Exists!"),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (!datMatAll.addRow({{col::Material, stored}, {col::Density, 1.0}, {col::ZFactor, 1.0}})) {
        databaseError(datMatAll.error());
        return;
    }
    // The view must hold the new row before showMaterialList collects the names, or the new
    // material would be absent from the choices.
    datMatAll.refresh();
    showMaterialList();
    m_view.setMaterialText(stored);
    // Setting the combo text runs no choice, so it is made here. If a film is current, it is
    // thereby switched to the new material.
    dbcMaterial_Change();
}

// The name is cut, checked for the instrument and checked for duplicates before anything is added.
// The first two come before ensureDatabase, so a name that fails creates no database file.
void FilmEditor::cmdAddFilm_Click() {
    if (m_refused) return;
    const auto typed =
        m_parts.dialogs.inputBox(QCoreApplication::translate("FilmEditor", "Enter new film name:"),
                                 QCoreApplication::translate("FilmEditor", "New Film"), QString());
    if (!typed || typed->isEmpty()) return;
    const QString stored = typed->left(FilmNameLength);
    if (!filmNameCanTravel(stored)) {
        showFilmNameCannotTravel(m_parts.dialogs, stored);
        return;
    }
    if (!ensureDatabase()) return;
    // The name as it will be stored: "ABCDEFGHIJ" is the film ABCDEFGH.
    const auto taken = exists(col::Film, col::FilmName, stored);
    if (!taken) return;
    if (*taken) {
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor",
                                        "Duplicate name. Select another name for Film"),
            QCoreApplication::translate("FilmEditor", "Film Name already Exists!"), MsgButtons::Ok,
            MsgIcon::Exclamation);
        return;
    }
    // The new film takes the material now in the combo; an empty combo is stored as null rather
    // than as an empty name.
    const QString material = m_view.materialText();
    const auto id =
        m_store->addRow(col::Film, {{col::FilmName, stored},
                                    {col::Material, material.isEmpty() ? QVariant() : material}});
    if (!id) {
        databaseError(m_store->error());
        return;
    }
    readFilmList();
    showFilmList();
    // The new film is shown whole, its sensor boxes and time included, so that a click on them
    // starts from its own values.
    if (const int r = m_films.rowOf(*id); r >= 0) m_view.selectOnlyFilmRow(r);
    ShowDBFilm();
}

// Deletes the selected films after a confirmation that names a single film or gives the count of
// several.
void FilmEditor::cmdDelete_Click() {
    const QList<int> rows = m_view.selectedFilmRows();
    if (rows.isEmpty() || !m_store->isOpen()) return;
    const QString text =
        rows.size() == 1
            ? QCoreApplication::translate("FilmEditor", "Delete the film %1 from the database?")
                  .arg(m_films.name(rows[0]).trimmed())
            : QCoreApplication::translate("FilmEditor",
                                          "Delete the %1 selected films from the database?")
                  .arg(rows.size());
    if (m_parts.dialogs.messageBox(text, QCoreApplication::translate("FilmEditor", "Delete Film"),
                                   MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // Edits are stored while their row still exists. Otherwise the next move of the view would try
    // to write them into a film that is gone.
    storeEdits();
    // Row numbers hold only for the list as it is shown, so they are turned into keys before the
    // list is read again.
    QList<qint64> ids;
    for (int r : rows) ids << m_films.id(r);
    if (!m_store->deleteRows(col::Film, ids)) databaseError(m_store->error());
    readFilmList();
    showFilmList();
    if (m_films.size() == 0) {
        datDBSelected.showWhere(QVariant()); // no film is shown
        return;
    }
    // Selects what now stands at the first deleted row, or the last film if the list ends before
    // it. Deleting rows 3 and 4 of 5 films leaves 3, and min(3, 2) selects row 2.
    m_view.selectOnlyFilmRow(std::min(rows.first(), m_films.size() - 1));
    ShowDBFilm();
}

void FilmEditor::cmdDefaults_Click() {
    // "Z" takes effect at once and cannot be undone: one misclick must not reset the instrument.
    if (m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor", "Reset the instrument to its defaults?"),
            applicationTitle(), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // The cursor is put back before either message appears, so the user does not answer a dialog
    // under a busy cursor.
    m_view.setBusyCursor(true);
    const qint16 status = m_parts.cmds.SetDefaults();
    m_view.setBusyCursor(false);
    if (status == StatusOk)
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor", "The instrument was reset to its defaults."),
            applicationTitle(), MsgButtons::Ok, MsgIcon::Information);
    else
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor",
                                        "The instrument was not reset to its defaults: %1")
                .arg(Comm_StatusText(status)),
            applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
}

// The transfer does the work and calls back through TransferHost for progress, questions and the
// refreshed list.
void FilmEditor::cmdUpload_Click() {
    m_transfer->cmdUpload_Click();
}

void FilmEditor::cmdDownload_Click(int index) {
    m_transfer->cmdDownload_Click(index);
}

void FilmEditor::mnuFileExport_Click() {
    m_exchange->mnuFileExport_Click();
}

void FilmEditor::mnuFileImport_Click() {
    m_exchange->mnuFileImport_Click();
}

} // namespace tamrix
