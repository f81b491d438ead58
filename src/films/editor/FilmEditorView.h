// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamrix {

// What the film editor's logic needs of its window. The window binds these to its controls;
// tests use a plain recorder. Rows and boxes count from 0.
class FilmEditorView {
public:
    virtual ~FilmEditorView() = default;

    // The value boxes txtParam 0..5.
    enum Param { Density = 0, Tooling = 1, ZFactor = 2, EndThick = 3, ThickSet = 4, Name = 5 };
    static constexpr int Params = 6;

    // The film list was read anew: `list` holds FilmNum and FilmName of every film, in list
    // order, and stays the same model while the editor lives. The selection stays on the same
    // row numbers where they still exist. A film renamed changes its row in the model alone
    // (dataChanged), without this call.
    virtual void showFilmList(const QAbstractItemModel& list) = 0;
    // The row whose film is shown (-1: none); the rows selected for a download.
    virtual int currentFilmRow() const = 0;
    virtual QList<int> selectedFilmRows() const = 0;
    // Only `row` selected, and current.
    virtual void selectOnlyFilmRow(int row) = 0;
    // Makes `row` current without changing which rows are selected.
    virtual void setCurrentFilmRow(int row) = 0;

    // A box shows `text` and counts as unedited again.
    virtual void setParam(int k, const QString& text) = 0;
    virtual QString param(int k) const = 0;
    // Whether the user edited the box since it was last set.
    virtual bool paramEdited(int k) const = 0;
    virtual void setParamEnabled(int k, bool enabled) = 0;

    // The material combo: its choices and its text. Setting them runs no material choice.
    virtual void setMaterialChoices(const QStringList& names) = 0;
    virtual void setMaterialText(const QString& text) = 0;
    virtual QString materialText() const = 0;

    // Sensor boxes 0..5 and the time controls. Setting them stores nothing.
    virtual void setSensorChecked(int k, bool checked) = 0;
    virtual void setSensorEnabled(int k, bool enabled) = 0;
    virtual void setTime(int minutes, int seconds) = 0;

    // Upload, both downloads and Defaults.
    virtual void setTransferEnabled(bool enabled) = 0;
    // Add Film, New Material, Delete, Save As, Export and Import: what needs a database.
    virtual void setDatabaseEnabled(bool enabled) = 0;
    // While a transfer runs, the window's own commands are out of reach.
    virtual void setCommandsEnabled(bool enabled) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void setCaption(const QString& caption) = 0;
};

} // namespace tamrix
