// SPDX-License-Identifier: GPL-3.0-or-later
// The film editor as the host of its transfers: what FilmTransfer and FilmExchange ask of the
// window.
#include "films/editor/FilmEditor.h"

#include "films/core/ProgressWindow.h"
#include "films/store/FilmStore.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"

#include <QCoreApplication>

namespace tamrix {

// The flag makes Form_QueryUnload refuse to close, which disabling the commands alone would not
// do. Each setBusy(true) needs a matching false, or the window stays open.
void FilmEditor::setBusy(bool busy) {
    m_busy = busy;
    m_view.setCommandsEnabled(!busy);
}

void FilmEditor::databaseError(const QString& error) {
    m_parts.dialogs.messageBox(QCoreApplication::translate("FilmEditor", "Film database error: ") +
                                   error,
                               applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void FilmEditor::showProgress(const QString& text, bool cancellable) {
    if (cancellable)
        m_parts.progress.ProgressShowCancellable(text);
    else
        m_parts.progress.ProgressShow(text);
}

void FilmEditor::setProgress(int percent) {
    m_parts.progress.Progress(qint16(percent));
}

void FilmEditor::hideProgress() {
    m_parts.progress.ProgressHide();
}

bool FilmEditor::progressCancelled() const {
    return m_parts.progress.cancelled();
}

void FilmEditor::processPending() {
    m_parts.pump.processPending();
}

MsgAnswer FilmEditor::ask(const QString& text, const QString& title, MsgButtons buttons,
                          MsgIcon icon) {
    return m_parts.dialogs.messageBox(text, title, buttons, icon);
}

QList<int> FilmEditor::selectedRows() const {
    return m_view.selectedFilmRows();
}

void FilmEditor::setBusyCursor(bool busy) {
    m_view.setBusyCursor(busy);
}

// The lists come before ShowDBFilm, which takes the film's key from the list just read.
void FilmEditor::reload() {
    readFilmList();
    showFilmList();
    datMatAll.refresh();
    showMaterialList();
    ShowDBFilm();
}

// With alone false the other selected rows stay selected, so a transfer can step through films
// without losing the selection.
void FilmEditor::showFilm(int row, bool alone) {
    if (alone)
        m_view.selectOnlyFilmRow(row);
    else
        m_view.setCurrentFilmRow(row);
    ShowDBFilm();
}

// The path is set first because DBOpen reads it from there. If no such file exists, DBOpen lets
// the user choose one, so true means that a database is open, not necessarily the one named.
bool FilmEditor::openDatabase(const QString& name) {
    m_parts.dbFile = name;
    DBOpen();
    return m_store->isOpen();
}

} // namespace tamrix
