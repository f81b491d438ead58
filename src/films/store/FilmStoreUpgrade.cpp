// SPDX-License-Identifier: GPL-3.0-or-later
// The film store's conversion of files of the older layout.
#include "films/store/FilmStore.h"

#include "films/core/FilmRules.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmConnection.h"

#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace tamrix {

namespace {

const QString OldKey = QStringLiteral("PRIMARYKEY");
constexpr int NumberedFilms = 99;

// One key column of the old index: the order of its values as SQLite keeps it in the index.
struct KeyColumn {
    QString name;
    bool descending = false;
    enum Collation { Binary, NoCase, RTrim } collation = Binary;
};

struct Row {
    qint64 id = 0;
    QVariantList key;
    QVariant name;
};

// SQLite's order of values: NULL, then numbers (compared as numbers), then text (by the
// column's collation), then blobs (bytes).
int typeRank(const QVariant& v) {
    if (v.isNull()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: return 2;
    case QMetaType::QByteArray: return 3;
    default: return 1;
    }
}

QByteArray collated(const QVariant& v, KeyColumn::Collation c) {
    QByteArray text = v.toString().toUtf8(); // UTF-8 bytes order like code points, as SQLite
    if (c == KeyColumn::RTrim)
        while (text.endsWith(' ')) text.chop(1);
    if (c == KeyColumn::NoCase)
        for (char& ch : text)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch + 32);
    return text;
}

int compareValues(const QVariant& a, const QVariant& b, KeyColumn::Collation c) {
    const int ra = typeRank(a), rb = typeRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: return collated(a, c).compare(collated(b, c));
    default: return a.toByteArray().compare(b.toByteArray());
    }
}

// The key columns of the old index, or nullopt when its order cannot be followed here.
std::optional<QList<KeyColumn>> keyColumns(FilmConnection& db) {
    auto q = db.run(QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) "
                                   "WHERE \"key\" = 1 ORDER BY seqno"),
                    {OldKey});
    if (!q) return std::nullopt;
    QList<KeyColumn> keys;
    while (q->next()) {
        if (q->value(0).isNull()) return std::nullopt; // an expression, not a column
        KeyColumn k{q->value(0).toString(), q->value(1).toInt() != 0};
        const QString coll = q->value(2).toString().toUpper();
        if (coll == QLatin1String("NOCASE"))
            k.collation = KeyColumn::NoCase;
        else if (coll == QLatin1String("RTRIM"))
            k.collation = KeyColumn::RTrim;
        else if (coll != QLatin1String("BINARY"))
            return std::nullopt;
        keys << k;
    }
    if (keys.isEmpty()) return std::nullopt;
    return keys;
}

// Every film with the values of the old index's columns, in the index's order (ties by rowid,
// as the index itself breaks them). Columns are picked from whole rows, never named in SQL.
std::optional<QList<Row>> rowsInKeyOrder(FilmConnection& db, const QList<KeyColumn>& keys) {
    auto q = db.run(QStringLiteral("SELECT %1, * FROM Film ORDER BY %1").arg(db.key(col::Film)));
    if (!q) return std::nullopt;
    QList<Row> rows;
    while (q->next()) {
        const QSqlRecord r = q->record();
        Row row{q->value(0).toLongLong(), {}, r.value(col::FilmName)};
        for (const KeyColumn& k : keys) {
            const int field = r.indexOf(k.name);
            if (field < 1) return std::nullopt;
            row.key << r.value(field);
        }
        rows << row;
    }
    std::stable_sort(rows.begin(), rows.end(), [&keys](const Row& a, const Row& b) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            int c = compareValues(a.key[i], b.key[i], keys[i].collation);
            if (keys[i].descending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    });
    return rows;
}

// Gives the rows their new stored order (rowid 1..n) and numbers: first the films of the index
// order up to the 99th, then the others in the stored order they had.
bool rewrite(FilmConnection& db, const QList<Row>& byKey) {
    const qsizetype numbered = std::min<qsizetype>(byKey.size(), NumberedFilms);
    QList<Row> order = byKey.first(numbered);
    QList<Row> rest = byKey.sliced(numbered);
    std::sort(rest.begin(), rest.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    order += rest;

    qint64 low = 0, high = 0;
    for (const Row& r : order) {
        low = std::min(low, r.id);
        high = std::max(high, r.id);
    }
    // Move every row out of the way first, so no new rowid meets an old one.
    const qint64 shift = std::max<qint64>(high, order.size()) - low + 1;
    const QString key = db.key(col::Film);
    if (key.isEmpty() || !db.run(QStringLiteral("UPDATE Film SET %1 = %1 + ?").arg(key), {shift}))
        return false;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const Row& r = order[k];
        if (!db.run(QStringLiteral("UPDATE Film SET %1 = ? WHERE %1 = ?").arg(key),
                    {qint64(k + 1), r.id + shift}))
            return false;
        if (k >= numbered) continue;
        // As a film record holds it: the first 8 characters, padded with blanks.
        const QVariant name = r.name.isNull()
                                  ? r.name
                                  : QVariant(r.name.toString()
                                                 .left(FilmNameLength)
                                                 .leftJustified(FilmNameLength, QLatin1Char(' ')));
        if (!db.run(
                QStringLiteral("UPDATE Film SET FilmNum = ?, FilmName = ? WHERE %1 = ?").arg(key),
                {int(k + 1), name, qint64(k + 1)}))
            return false;
    }
    return true;
}

} // namespace

bool FilmStore::DBUpgrade(const QString& path) {
    FilmConnection db(path);
    if (!db.isOpen()) return false;
    {
        auto q = db.run(QStringLiteral("SELECT name FROM pragma_index_list(?) "
                                       "WHERE name = ? COLLATE NOCASE"),
                        {col::Film, OldKey});
        if (!q || !q->next()) return false;
    }
    const auto keys = keyColumns(db);
    if (!keys) return false;
    const auto rows = rowsInKeyOrder(db, *keys);
    if (!rows) return false;
    if (!db.transaction()) return false;
    const bool done =
        db.run(QStringLiteral("DROP INDEX PRIMARYKEY")) &&
        db.run(QStringLiteral("ALTER TABLE Film ADD COLUMN FilmNum ") + col::FilmNumType) &&
        rewrite(db, *rows);
    if (!done) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace tamrix
