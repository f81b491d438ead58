// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QDir>
#include <QList>
#include <QString>

namespace tamrix {

// What the film transfers and the CSV exchange need of the window they run from: its progress
// window and questions, which list rows are selected, its commands out of reach while they
// wait, and the database it shows. The film editor implements it; tests use a fake.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    // The progress window; a cancellable one tells whether Cancel was pressed.
    virtual void showProgress(const QString& text, bool cancellable = false) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void hideProgress() = 0;
    virtual bool progressCancelled() const = 0;
    // Lets pending window events run: a repaint, a click on Cancel.
    virtual void processPending() = 0;
    // A message or question, and the answer.
    virtual MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons,
                          MsgIcon icon) = 0;
    virtual void databaseError(const QString& error) = 0;

    // The film list rows (from 0, in the store's order) chosen for a download.
    virtual QList<int> selectedRows() const = 0;
    // While a transfer waits for the instrument the window's commands are out of reach.
    virtual void setBusy(bool busy) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    // True when the instrument has two sensors, which changes how SensorAvg travels.
    virtual bool twoSensor() const = 0;

    // The window's edits not yet stored go into the store.
    virtual void storeEdits() = 0;
    // The window shows the store again after it changed: its lists read anew.
    virtual void reload() = 0;
    // The window shows the film of list row `row`, which becomes current; `alone` also makes
    // it the only row selected.
    virtual void showFilm(int row, bool alone) = 0;

    // The folder where the file dialogs start and relative database names point.
    virtual QString folder() const = 0;
    // The current database's name, as the settings keep it.
    virtual QString databaseName() const = 0;
    // The window lets go of its database, or goes on with the database of that name (false
    // when none could be opened); ensureDatabase() creates the current one first when no file
    // of its name exists (false, after a message, when that is not possible).
    virtual void closeDatabase() = 0;
    virtual bool openDatabase(const QString& name) = 0;
    virtual bool ensureDatabase() = 0;
    // The window's database is an upload not yet saved elsewhere.
    virtual void setUploadUnsaved() = 0;

    // A database name as the file system sees it: relative ones lie in folder().
    QString databasePath(const QString& name) const {
        if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
        return QDir(folder()).filePath(name);
    }
};

} // namespace tamrix
