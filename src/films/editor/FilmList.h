// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/store/FilmStore.h"

#include <QAbstractTableModel>
#include <QList>

namespace tamrix {

// The editor's film list as the window's list shows it: FilmNum and FilmName of every film in
// stored order, each with its row key, and nothing else of the film. The list itself is the
// model: its texts are held here only, and a film renamed changes its one row.
class FilmList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number = 0, Name = 1 };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The films read anew (a reset of the model).
    void assign(QList<FilmStore::ListedFilm> films);
    void clear() { assign({}); }

    int size() const { return int(m_films.size()); }
    // 0 and an empty name for a row that is not there.
    qint64 id(int row) const { return row >= 0 && row < size() ? m_films.at(row).id : 0; }
    QString name(int row) const {
        return row >= 0 && row < size() ? m_films.at(row).name : QString();
    }
    // The row of the film of that key, looked for at `hint` first; -1 when it is not listed.
    int rowOf(qint64 id, int hint = -1) const;
    // One film's new name, in place.
    void setName(int row, const QString& name);

private:
    QList<FilmStore::ListedFilm> m_films;
};

} // namespace tamrix
