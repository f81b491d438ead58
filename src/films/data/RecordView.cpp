// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/data/RecordView.h"

#include "films/data/FilmDatabase.h"

#include <QStringList>

namespace tamrix {

RecordView::RecordView(QString table, QString keyColumn)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)) {}

void RecordView::setDatabase(FilmDatabase* db) {
    // Only forgets the rows and the filter; nothing is read until one of the show methods or
    // refresh() is called. With a null database read() gives an empty view and counts as success.
    m_db = db;
    m_rows.clear();
    m_ids.clear();
    m_current = -1;
    m_key.reset();
}

bool RecordView::showAll() {
    beforeMove();
    m_key.reset();
    return read(std::nullopt);
}

bool RecordView::showWhere(const QVariant& key, std::optional<qint64> keep) {
    // Has to come first, while the old rows and the current index still stand: read() clears them.
    beforeMove();
    m_key = key;
    return read(keep);
}

bool RecordView::refresh(std::optional<qint64> keep) {
    beforeMove();
    // m_key is left alone, so the same selection is read again.
    return read(keep);
}

void RecordView::clear() {
    beforeMove();
    setDatabase(m_db);
    afterMove();
}

void RecordView::moveTo(int row) {
    if (row < 0 || row >= rowCount() || row == m_current) return;
    beforeMove();
    m_current = row;
    afterMove();
}

std::optional<qint64> RecordView::currentId() const {
    if (!hasCurrent()) return std::nullopt;
    return m_ids[m_current];
}

QVariant RecordView::valueAt(int row, const QString& column) const {
    if (row < 0 || row >= rowCount()) return {};
    return m_rows[row].value(column);
}

bool RecordView::read(std::optional<qint64> keep) {
    m_rows.clear();
    m_ids.clear();
    m_current = -1;
    bool ok = true;
    if (m_db) {
        // The table and key column are our own names; the key value is bound.
        const QString key = m_db->key(m_table);
        // The row key is selected ahead of the table's columns, so it is field 0 of each record.
        // It moves to m_ids and is removed from the record, and m_ids[i] always belongs to
        // m_rows[i].
        QString sql = QStringLiteral("SELECT ") + key + QStringLiteral(", * FROM ") + m_table;
        QVariantList values;
        if (m_key) {
            sql += QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral(" = ?");
            values << *m_key;
        }
        sql += QStringLiteral(" ORDER BY ") + key;
        auto q = m_db->run(sql, values);
        ok = q.has_value();
        if (!ok) m_error = m_db->error();
        while (q && q->next()) {
            QSqlRecord r = q->record();
            m_ids << r.value(0).toLongLong();
            r.remove(0);
            m_rows << r;
        }
        // With the ids 3, 7, 9 a `keep` of 7 makes row 1 current; a `keep` of 8, or none, makes it
        // row 0.
        if (!m_rows.isEmpty()) m_current = keep && m_ids.contains(*keep) ? m_ids.indexOf(*keep) : 0;
    }
    // Called after a failed query too, when the view is empty and has no current row.
    afterMove();
    return ok;
}

bool RecordView::setValue(const QString& column, const QVariant& v) {
    if (!m_db || !hasCurrent()) return false;
    const QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + column +
                        QStringLiteral(" = ? WHERE ") + m_db->key(m_table) + QStringLiteral(" = ?");
    if (!m_db->run(sql, {v, m_ids[m_current]})) {
        m_error = m_db->error();
        return false;
    }
    // The copy in memory changes only after the file did, so a failed update leaves both the same.
    m_rows[m_current].setValue(column, v);
    return true;
}

std::optional<qint64> RecordView::addRow(const QList<std::pair<QString, QVariant>>& values) {
    if (!m_db) return std::nullopt;
    QStringList names, marks;
    QVariantList bound;
    for (const auto& [name, v] : values) {
        names << name;
        marks << QStringLiteral("?");
        bound << v;
    }
    // Column names go into the statement as they are and only the values are bound. The list must
    // not be empty, as SQLite accepts no empty column list.
    const QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                        names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    auto q = m_db->run(sql, bound);
    if (!q) {
        m_error = m_db->error();
        return std::nullopt;
    }
    // The new row is not in m_rows yet. Passing this id to refresh() reads it in and makes it
    // current, if it fits the filter.
    return q->lastInsertId().toLongLong();
}

} // namespace tamrix
