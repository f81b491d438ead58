// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/editor/RecordView.h"

#include "films/store/FilmStore.h"

#include <QStringList>

namespace tamrix {

// Holds the rows read from one table in two parallel lists, m_ids and m_rows, with m_current as
// the index into both. The show functions choose the rows through m_key or m_id and then call
// read. On a move or a read, beforeMove runs while the old row is still current and afterMove once
// the new one is set.
RecordView::RecordView(QString table, QString keyColumn)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)) {}

void RecordView::setDatabase(FilmStore* db) {
    m_db = db;
    m_rows.clear();
    m_ids.clear();
    m_current = -1;
    m_key.reset();
    m_id.reset();
}

bool RecordView::showAll() {
    beforeMove();
    m_key.reset();
    m_id.reset();
    return read(std::nullopt);
}

bool RecordView::showWhere(const QVariant& key, std::optional<qint64> keep) {
    beforeMove();
    m_key = key;
    m_id.reset();
    return read(keep);
}

bool RecordView::showRow(qint64 id) {
    beforeMove();
    m_key.reset();
    m_id = id;
    return read(std::nullopt);
}

bool RecordView::refresh(std::optional<qint64> keep) {
    beforeMove();
    return read(keep);
}

void RecordView::clear() {
    beforeMove();
    // Setting the same store again drops the rows and both filters, so a refresh after this reads
    // the whole table.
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
        auto found = m_id ? m_db->row(m_table, *m_id) : m_db->rows(m_table, m_keyColumn, m_key);
        ok = found.has_value();
        if (ok) {
            m_ids = std::move(found->ids);
            m_rows = std::move(found->records);
        } else {
            m_error = m_db->error();
        }
        // With ids 7, 42, 50 a keep of 42 makes row 1 current; a keep of 9 falls back to row 0. No
        // rows leave -1.
        if (!m_rows.isEmpty()) m_current = keep && m_ids.contains(*keep) ? m_ids.indexOf(*keep) : 0;
    }
    afterMove();
    return ok;
}

bool RecordView::setValue(const QString& column, const QVariant& v) {
    if (!m_db || !hasCurrent()) return false;
    // The store goes first: if it refuses the value, the copy in m_rows stays unchanged.
    if (!m_db->setValue(m_table, m_ids[m_current], column, v)) {
        m_error = m_db->error();
        return false;
    }
    m_rows[m_current].setValue(column, v);
    return true;
}

std::optional<qint64> RecordView::addRow(const QList<std::pair<QString, QVariant>>& values) {
    if (!m_db) return std::nullopt;
    const auto id = m_db->addRow(m_table, values);
    if (!id) m_error = m_db->error();
    return id;
}

} // namespace tamrix
