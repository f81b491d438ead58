// SPDX-License-Identifier: GPL-3.0-or-later
// The film editor's database files: opening, creating and closing the current one, Open and
// Save As.
#include "films/editor/FilmEditor.h"

#include "films/store/FilmStore.h"
#include "platform/Dialogs.h"
#include "support/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tamrix {

namespace {

// Taken when shown, once the language is installed.
QString DatabaseFilter() {
    return QCoreApplication::translate("FilmEditor", "DB Files (*.mdb)");
}
// Taken when shown, once the language is installed.
QString OpenTitle() {
    return QCoreApplication::translate("FilmEditor", "Open Database");
}
// Taken when shown, once the language is installed.
QString SaveTitle() {
    return QCoreApplication::translate("FilmEditor", "Save As Database");
}

} // namespace

bool FilmEditor::acceptable(const QString& path) {
    const auto found = FilmStore::inspect(path);
    if (found.kind != FilmStore::Kind::Foreign) return true;
    m_parts.dialogs.messageBox(FilmStore::refusalText(path, found), applicationTitle(),
                               MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void FilmEditor::DBOpen() {
    closeDatabase();
    if (!FileExists(databasePath(m_parts.dbFile))) {
        const QString chosen =
            m_parts.dialogs.openFileName(OpenTitle(), DatabaseFilter(), m_parts.programFolder);
        if (!chosen.isEmpty() && acceptable(chosen)) m_parts.dbFile = chosen;
    }
    const QString path = databasePath(m_parts.dbFile);
    const auto found = FilmStore::inspect(path);
    if (found.kind == FilmStore::Kind::Foreign)
        acceptable(path);
    else if (found.kind == FilmStore::Kind::Ours)
        openViews(path);
    // A file that is there but could not be opened is no database to edit: nothing may ask
    // for a film or material only to be refused when it is stored. One that does not exist
    // yet is made by the first addition.
    m_refused = !m_store->isOpen() && QFileInfo::exists(path);
    m_view.setDatabaseEnabled(!m_refused);
    FormCaption(m_refused ? QString() : GetNamePart(m_parts.dbFile));
}

void FilmEditor::openViews(const QString& path) {
    FilmStore::DBUpgrade(path);
    if (!m_store->open(path)) {
        databaseError(m_store->error());
        return;
    }
    // An older file whose conversion failed cannot be used: every lookup by number would fail.
    if (!m_store->hasFilmNumbers()) {
        m_store->close();
        m_parts.dialogs.messageBox(FilmStore::refusalText(path, FilmStore::noFilmNumReason()),
                                   applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    for (RecordView* v : {&datDBSelected, &datMatAll, &datMaterial}) v->setDatabase(m_store.get());
    // The list reads number and name only; the film shown is fetched by its key below.
    if (!readFilmList()) databaseError(m_store->error());
    datDBSelected.clear();
    for (RecordView* v : {&datMatAll, &datMaterial})
        if (!v->showAll()) databaseError(v->error());
    showFilmList();
    showMaterialList();
    if (m_films.size() > 0) {
        m_view.selectOnlyFilmRow(0);
        ShowDBFilm();
    }
}

void FilmEditor::closeDatabase() {
    storeEdits();
    for (RecordView* v : {&datDBSelected, &datMatAll, &datMaterial}) v->setDatabase(nullptr);
    m_store->close();
    m_films.clear();
    showFilmList();
    showMaterialList();
    showFilmBoxes();
    showMaterialBoxes();
}

bool FilmEditor::ensureDatabase() {
    if (m_store->isOpen()) return true;
    const QString path = databasePath(m_parts.dbFile);
    if (!acceptable(path)) return false;
    if (!FileExists(path)) {
        const QString error = FilmStore::create(path);
        if (!error.isEmpty()) {
            m_parts.dialogs.messageBox(
                QCoreApplication::translate("FilmEditor",
                                            "The film database \"%1\" could not be created: %2.")
                    .arg(QDir::toNativeSeparators(path), error),
                applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    }
    openViews(path);
    FormCaption(GetNamePart(m_parts.dbFile));
    return m_store->isOpen();
}

void FilmEditor::mnuFileOpen_Click() {
    const QString chosen =
        m_parts.dialogs.openFileName(OpenTitle(), DatabaseFilter(), m_parts.programFolder);
    if (chosen.isEmpty() || !acceptable(chosen)) return;
    m_parts.dbFile = chosen;
    DBOpen();
}

bool FilmEditor::mnuFileSave_Click() {
    // The dialog adds ".mdb" itself, so that its overwrite question sees the real name.
    FileRequest request;
    request.open = false;
    request.title = SaveTitle();
    request.filter = DatabaseFilter();
    request.startPath = m_parts.programFolder;
    request.defaultSuffix = QStringLiteral("mdb");
    request.confirmOverwrite = true;
    QString chosen = m_parts.dialogs.chooseFile(request);
    if (chosen.isEmpty()) return false;
    if (QFileInfo(chosen).suffix().isEmpty()) {
        // A dialog that added no suffix asked about another name than the one written.
        chosen += QStringLiteral(".mdb");
        if (QFileInfo::exists(chosen) &&
            m_parts.dialogs.messageBox(QStringLiteral("\"%1\" already exists.\nDo you want to "
                                                      "replace it?")
                                           .arg(QDir::toNativeSeparators(chosen)),
                                       SaveTitle(), MsgButtons::YesNo,
                                       MsgIcon::Exclamation) != MsgAnswer::Yes)
            return false;
    }
    storeEdits();
    if (const QString error = FilmStore::copy(databasePath(m_parts.dbFile), chosen);
        !error.isEmpty()) {
        m_parts.dialogs.messageBox(
            QCoreApplication::translate("FilmEditor", "The film database could not be saved as "
                                                      "\"%1\": %2.")
                .arg(QDir::toNativeSeparators(chosen), error),
            SaveTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_uploadUnsaved = false;
    m_parts.dbFile = chosen;
    // Go on with the saved file, so that later edits land in it.
    DBOpen();
    return true;
}

} // namespace tamrix
