// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/editor/FilmList.h"

#include "films/store/FilmValues.h"

#include <QCoreApplication>

namespace tamrix {

// Serves the film list to Qt views as a flat table of two columns, read straight from m_films. A
// whole new list goes in through assign, inside a model reset, while setName changes one text and
// signals just that cell. A valid parent has no rows or columns, so a tree view shows no nesting.
int FilmList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

int FilmList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FilmList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= size()) return {};
    const FilmStore::ListedFilm& film = m_films.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return index.column() == Number ? valueText(film.number) : film.name;
    case Qt::TextAlignmentRole:
        if (index.column() == Number) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant FilmList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The window's own captions of the two columns.
    if (section == Number) return QCoreApplication::translate("frmFilm", "FilmNum");
    if (section == Name) return QCoreApplication::translate("frmFilm", "FilmName");
    return {};
}

void FilmList::assign(QList<FilmStore::ListedFilm> films) {
    beginResetModel();
    m_films = std::move(films);
    endResetModel();
}

int FilmList::rowOf(qint64 id, int hint) const {
    // A right hint costs one comparison. A stale or out-of-range one falls through to the scan
    // from the top.
    if (hint >= 0 && hint < size() && m_films.at(hint).id == id) return hint;
    for (int r = 0; r < size(); ++r)
        if (m_films.at(r).id == id) return r;
    return -1;
}

void FilmList::setName(int row, const QString& name) {
    if (row < 0 || row >= size()) return;
    m_films[row].name = name;
    const QModelIndex at = index(row, Name);
    // Announcing one cell keeps the view's selection and current row, which a reset would drop.
    emit dataChanged(at, at, {Qt::DisplayRole});
}

} // namespace tamrix
