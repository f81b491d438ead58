// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/editor/FilmEditorView.h"

#include <QSet>
#include <array>

namespace tamrix::fakes {

// The film editor's window as plain state.
struct FakeFilmView : FilmEditorView {
    QStringList numbers, names;
    // -1 stands for no current film.
    int current = -1;
    QSet<int> selected;
    std::array<QString, Params> params;
    // The empty braces matter: a std::array of bool without them would start with indeterminate
    // values.
    std::array<bool, Params> edited{}, paramOn{};
    QStringList materials;
    QString material;
    std::array<bool, 6> sensor{}, sensorOn{true, true, true, true, true, true};
    // -1 until the first setTime, so a test can tell a time of zero from one that was not set.
    int minutes = -1, seconds = -1;
    bool transfer = true, commands = true, busy = false, database = true;
    QString caption;
    // The model whose dataChanged was connected last. It is compared by address and not read
    // through.
    const QAbstractItemModel* watched = nullptr;

    // Copies columns 0 and 1 as text. Rows added to or removed from the model later do not show
    // here until this is called again.
    void showFilmList(const QAbstractItemModel& list) override {
        numbers.clear();
        names.clear();
        for (int r = 0; r < list.rowCount(); ++r) {
            numbers << list.index(r, 0).data().toString();
            names << list.index(r, 1).data().toString();
        }
        // A row changed in place reaches the list by the model alone.
        if (watched != &list) {
            // Remembered so that showing the same model again adds no second connection. The
            // lambda is connected without a context object, so this view must still exist whenever
            // the model emits dataChanged.
            watched = &list;
            QObject::connect(&list, &QAbstractItemModel::dataChanged,
                             [this, &list](const QModelIndex& from, const QModelIndex& to) {
                                 // The model may have grown since the last copy, so the loop also
                                 // stops at the end of names. numbers has the same length, as both
                                 // are filled together.
                                 for (int r = from.row(); r <= to.row() && r < names.size(); ++r) {
                                     numbers[r] = list.index(r, 0).data().toString();
                                     names[r] = list.index(r, 1).data().toString();
                                 }
                             });
        }
        // After a shorter list, rows past its end are dropped: going from three films to two turns
        // a current row of 2 into -1 and a selection of 0 and 2 into 0 alone.
        if (current >= names.size()) current = -1;
        QSet<int> kept;
        for (int r : selected)
            if (r < names.size()) kept << r;
        selected = kept;
    }
    int currentFilmRow() const override { return current; }
    QList<int> selectedFilmRows() const override {
        // A QSet has no fixed order, so the rows are sorted to give the caller ascending numbers
        // on every run.
        QList<int> rows(selected.begin(), selected.end());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void selectOnlyFilmRow(int row) override {
        // Replaces the whole selection and moves the current row with it, while setCurrentFilmRow
        // leaves the selection alone.
        selected = {row};
        current = row;
    }
    void setCurrentFilmRow(int row) override { current = row; }
    void setParam(int k, const QString& t) override {
        params[size_t(k)] = t;
        // Text set by the program counts as unedited. type() is the counterpart that sets the
        // flag, and paramEdited() reports which of the two came last.
        edited[size_t(k)] = false;
    }
    QString param(int k) const override { return params[size_t(k)]; }
    bool paramEdited(int k) const override { return edited[size_t(k)]; }
    void setParamEnabled(int k, bool e) override { paramOn[size_t(k)] = e; }
    void setMaterialChoices(const QStringList& m) override { materials = m; }
    void setMaterialText(const QString& t) override { material = t; }
    QString materialText() const override { return material; }
    void setSensorChecked(int k, bool c) override { sensor[size_t(k)] = c; }
    void setSensorEnabled(int k, bool e) override { sensorOn[size_t(k)] = e; }
    void setTime(int m, int s) override {
        minutes = m;
        seconds = s;
    }
    void setTransferEnabled(bool e) override { transfer = e; }
    void setDatabaseEnabled(bool e) override { database = e; }
    void setCommandsEnabled(bool e) override { commands = e; }
    void setBusyCursor(bool b) override { busy = b; }
    void setCaption(const QString& c) override { caption = c; }

    // What the user does in the window.
    void type(int k, const QString& t) {
        // Sets the state directly, without a call to the editor. A test that wants the editor to
        // react has to call its handler afterwards.
        params[size_t(k)] = t;
        edited[size_t(k)] = true;
    }
    void click(int row) { selectOnlyFilmRow(row); }
};

} // namespace tamrix::fakes
