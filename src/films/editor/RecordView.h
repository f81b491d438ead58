// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace tamrix {

class FilmStore;

// A live view of one table of the film store with a current row: every row in stored order,
// or the rows whose key column equals a value (bound, never spliced). Before the view moves or
// is read again, `beforeMove` lets the value boxes store their edits; after it, `afterMove`
// lets them show the new current row.
class RecordView {
public:
    // `table` and `keyColumn` are names of FilmColumns.h.
    RecordView(QString table, QString keyColumn = {});

    // Without a database the view is empty. Does not read.
    void setDatabase(FilmStore* db);

    // Points the view at the whole table, or at the rows whose key equals `key`, and reads it;
    // the current row is the first one (the row of `keep` when that is among them). False on a
    // database error (the view is empty then).
    bool showAll();
    bool showWhere(const QVariant& key, std::optional<qint64> keep = std::nullopt);
    // Points the view at the one row of that row key (none when it is gone), fetched alone.
    bool showRow(qint64 id);
    // Reads the same rows again.
    bool refresh(std::optional<qint64> keep = std::nullopt);
    void clear();

    int rowCount() const { return int(m_rows.size()); }
    bool hasCurrent() const { return m_current >= 0; }
    int currentRow() const { return m_current; }
    void moveTo(int row);
    std::optional<qint64> currentId() const;
    qint64 idAt(int row) const { return m_ids.value(row); }
    // A column of the current row, or of another row; null when there is none.
    QVariant value(const QString& column) const { return valueAt(m_current, column); }
    QVariant valueAt(int row, const QString& column) const;

    // Stores a value into the current row, in the file and in the view. False when there is
    // no current row or the database refused it.
    bool setValue(const QString& column, const QVariant& v);
    // Adds a row with the given columns set (the others take the table's defaults); the view is
    // not read again. The new row's id, or nullopt on failure.
    std::optional<qint64> addRow(const QList<std::pair<QString, QVariant>>& values);

    const QString& error() const { return m_error; }

    std::function<void()> beforeMove = [] {};
    std::function<void()> afterMove = [] {};

private:
    bool read(std::optional<qint64> keep);

    QString m_table;
    QString m_keyColumn;
    std::optional<QVariant> m_key; // nullopt: the whole table
    std::optional<qint64> m_id;    // the one row shown, in place of m_key
    FilmStore* m_db = nullptr;
    QList<QSqlRecord> m_rows;
    QList<qint64> m_ids;
    int m_current = -1;
    QString m_error;
};

} // namespace tamrix
