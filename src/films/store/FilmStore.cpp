// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/store/FilmStore.h"

#include "films/core/FilmRecord.h"
#include "films/core/FilmRules.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmConnection.h"

#include <QCoreApplication>
#include <QStringList>

namespace tamrix {

// Table and column names reach the statements below only from FilmColumns.h and the row-key
// name the connection found; every value is bound.

FilmStore::FilmStore() = default;
// Defined here and not in the header, where FilmConnection is only declared: destroying m_db needs
// the complete type.
FilmStore::~FilmStore() = default;

// The old connection goes first, so a failed open leaves none. The new one is moved into m_db only
// once it is open, and that is why isOpen() needs to test no more than the pointer.
bool FilmStore::open(const QString& path) {
    close();
    auto db = std::make_unique<FilmConnection>(path);
    if (!db->isOpen()) {
        m_error = db->error();
        return false;
    }
    m_db = std::move(db);
    // The outcome is not checked: a failed CREATE INDEX neither fails open() nor touches m_error.
    addIndexes();
    return true;
}

void FilmStore::addIndexes() {
    // The editor finds films by name and number and materials by name; files made before
    // these indexes have none, and every such lookup would read the whole table. Older
    // versions read a file with them as before. A file that cannot be written opens without
    // them, only slower; one without FilmNum is refused, and so is left as it was.
    if (!hasFilmNumbers()) return;
    // IF NOT EXISTS lets this run at every open. Each statement stands alone, so one that fails
    // does not keep the next from running.
    for (const char* sql : {"CREATE INDEX IF NOT EXISTS FilmByName ON Film (FilmName)",
                            "CREATE INDEX IF NOT EXISTS FilmByNumber ON Film (FilmNum)",
                            "CREATE INDEX IF NOT EXISTS MaterialByName ON Material (Material)"})
        m_db->run(QLatin1String(sql));
}

void FilmStore::close() {
    m_db.reset();
}

bool FilmStore::isOpen() const {
    return m_db != nullptr;
}

// The guard that the methods running statements start with. When it returns null it has set
// m_error already, so the caller just returns and must not go through failed().
FilmConnection* FilmStore::connection() {
    if (!m_db) m_error = QCoreApplication::translate("FilmStore", "no database is open");
    return m_db.get();
}

// Returns false so that a call can end in "|| failed()". Call it before a rollback, so that the
// error kept is that of the statement that failed.
bool FilmStore::failed() {
    if (m_db) m_error = m_db->error();
    return false;
}

// SQLite matches column names without regard to case, while columns() gives them as the file
// spells them. A file with "filmnum" therefore counts as having the column.
bool FilmStore::hasFilmNumbers() {
    return m_db && m_db->columns(col::Film).contains(col::FilmNum, Qt::CaseInsensitive);
}

// Builds, for instance, "SELECT rowid, * FROM Film WHERE FilmNum = ? ORDER BY rowid". No match
// gives empty lists, not nullopt. A key that holds a null value matches nothing, because "= NULL"
// is never true in SQL.
std::optional<FilmStore::Rows> FilmStore::rows(const QString& table, const QString& keyColumn,
                                               const std::optional<QVariant>& key) {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    const QString id = db->key(table);
    QString sql = QStringLiteral("SELECT ") + id + QStringLiteral(", * FROM ") + table;
    QVariantList values;
    if (key) {
        sql += QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?");
        values << *key;
    }
    sql += QStringLiteral(" ORDER BY ") + id;
    auto q = db->run(sql, values);
    if (!q) {
        failed();
        return std::nullopt;
    }
    Rows out;
    while (q->next()) {
        QSqlRecord r = q->record();
        // The row key was selected ahead of the table's own columns. It is taken off by position,
        // since the result may name it differently, and ids[i] stays the key of records[i].
        out.ids << r.value(0).toLongLong();
        r.remove(0);
        out.records << r;
    }
    return out;
}

std::optional<FilmStore::Rows> FilmStore::row(const QString& table, qint64 id) {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    const QString key = db->key(table);
    // The key column serves as the filter here, so at most one row comes back.
    return rows(table, key, QVariant(id));
}

bool FilmStore::setValue(const QString& table, qint64 id, const QString& column,
                         const QVariant& v) {
    FilmConnection* db = connection();
    if (!db) return false;
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                        QStringLiteral(" = ? WHERE ") + db->key(table) + QStringLiteral(" = ?");
    // An UPDATE that matches no row is still a success: true does not prove that a row with this
    // id exists.
    return db->run(sql, {v, id}) || failed();
}

// Names, marks and bound values grow in step, so the n-th mark belongs to the n-th name: two pairs
// give "(FilmName, Material) VALUES (?, ?)". The list must not be empty, as SQLite accepts no
// INSERT with an empty column list.
std::optional<qint64> FilmStore::addRow(const QString& table,
                                        const QList<std::pair<QString, QVariant>>& values) {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    QStringList names, marks;
    QVariantList bound;
    for (const auto& [name, v] : values) {
        names << name;
        marks << QStringLiteral("?");
        bound << v;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                        names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    auto q = db->run(sql, bound);
    if (!q) {
        failed();
        return std::nullopt;
    }
    return q->lastInsertId().toLongLong();
}

std::optional<bool> FilmStore::exists(const QString& table, const QString& column,
                                      const QVariant& v) {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    auto q = db->run(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + column +
                         QStringLiteral(" = ? LIMIT 1"),
                     {v});
    if (!q) {
        failed();
        return std::nullopt;
    }
    // The query succeeded, so having a row or not is the answer itself. A null value finds
    // nothing, even where the column holds nulls.
    return q->next();
}

// Begins a transaction of its own, and SQLite does not nest them: do not call it between
// transaction() and commit(). An id whose row is gone is no failure, and an empty list commits
// nothing and returns true.
bool FilmStore::deleteRows(const QString& table, const QList<qint64>& ids) {
    FilmConnection* db = connection();
    if (!db) return false;
    bool ok = db->transaction();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, db->key(table));
    // After the first failure ok stays false, which skips the remaining deletes and the commit.
    for (qint64 id : ids) ok = ok && db->run(sql, {id});
    ok = ok && db->commit();
    if (!ok) {
        failed();
        db->rollback();
    }
    return ok;
}

bool FilmStore::transaction() {
    FilmConnection* db = connection();
    return db && (db->transaction() || failed());
}

// A failed commit is not rolled back here; that is left to the caller.
bool FilmStore::commit() {
    FilmConnection* db = connection();
    return db && (db->commit() || failed());
}

// Leaves m_error alone, so error() still tells why the step before the rollback failed.
void FilmStore::rollback() {
    if (m_db) m_db->rollback();
}

std::optional<QList<QVariantList>> FilmStore::filmsWithMaterials() {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    // The subquery joins each film to one material row at most. With "Gold" stored under keys 3
    // and 7, a Gold film is listed once, with the values of row 3. The LEFT JOIN keeps films whose
    // material is not in the table; their density and Z-factor are null.
    auto q = db->run(
        QStringLiteral(
            "SELECT f.FilmNum, f.FilmName, f.Material, m.Density, f.Tooling, m.ZFactor, "
            "f.EndThick, f.ThickSet, f.TimeSet, f.SensorAvg FROM Film f LEFT JOIN Material m ON "
            "m.%2 = (SELECT %2 FROM Material WHERE Material = f.Material ORDER BY %2 LIMIT 1) "
            "ORDER BY f.%1")
            .arg(db->key(col::Film), db->key(col::Material)));
    if (!q) {
        failed();
        return std::nullopt;
    }
    // Must equal the number of columns in the SELECT above, whose order is the order of each row
    // handed out.
    constexpr int Columns = 10;
    QList<QVariantList> out;
    while (q->next()) {
        QVariantList row;
        for (int i = 0; i < Columns; ++i) row << q->value(i);
        out << row;
    }
    return out;
}

std::optional<int> FilmStore::nextFilmNumber() {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    auto last = db->run(QStringLiteral("SELECT MAX(FilmNum) FROM Film"));
    if (!last) {
        failed();
        return std::nullopt;
    }
    // MAX over no rows, or over nulls alone, is one row holding null, which toInt() turns into 0,
    // so the result is 1. Gaps are not filled: films 1, 2 and 5 give 6.
    return last->next() ? last->value(0).toInt() + 1 : 1;
}

std::optional<QStringList> FilmStore::filmNames() {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    // There is no ORDER BY, so callers cannot rely on the order. Names come as stored, with any
    // padding.
    auto q = db->run(QStringLiteral("SELECT FilmName FROM Film"));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QStringList names;
    while (q->next()) names << q->value(0).toString();
    return names;
}

std::optional<QList<FilmStore::ListedFilm>> FilmStore::filmList() {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    auto q = db->run(QStringLiteral("SELECT %1, FilmNum, FilmName FROM Film ORDER BY %1")
                         .arg(db->key(col::Film)));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<ListedFilm> out;
    while (q->next())
        out.append(ListedFilm{q->value(0).toLongLong(), q->value(1), q->value(2).toString()});
    return out;
}

std::optional<QList<FilmStore::MaterialRow>> FilmStore::materials() {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    // Names may repeat. The order matters then, because a film takes its values from the first
    // material of its name.
    auto q = db->run(QStringLiteral("SELECT Material, Density, ZFactor FROM Material ORDER BY %1")
                         .arg(db->key(col::Material)));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<MaterialRow> out;
    while (q->next()) out << MaterialRow{q->value(0).toString(), q->value(1), q->value(2)};
    return out;
}

// Everything from the material lookup to the commit is one transaction, so a new material never
// stays behind without its film. Every failure after the opening guard leaves through fail().
std::optional<QString> FilmStore::storeFilm(const FilmRecord& f) {
    FilmConnection* db = connection();
    if (!db) return std::nullopt;
    const auto fail = [&]() -> std::optional<QString> {
        failed();
        db->rollback();
        return std::nullopt;
    };
    if (!db->transaction()) return fail();
    // Both values must be equal exactly; there is no tolerance. A density of 2.7 does not match a
    // stored 2.70001, and a new material is made.
    auto match = db->run(QStringLiteral("SELECT Material FROM Material WHERE Density = ? AND "
                                        "ZFactor = ? ORDER BY %1 LIMIT 1")
                             .arg(db->key(col::Material)),
                         {f.Density, f.ZFactor});
    if (!match) return fail();
    QString material;
    if (match->next()) {
        material = match->value(0).toString();
    } else {
        bool lookupFailed = false;
        // The callback answers whether a name is taken. It can only say yes or no, so a failed
        // query answers yes and is remembered in lookupFailed, which stays set whatever later
        // lookups return.
        material = unitMaterialName([&](const QString& name) {
            auto q = db->run(QStringLiteral("SELECT 1 FROM Material WHERE Material = ?"), {name});
            lookupFailed = lookupFailed || !q;
            return !q || q->next();
        });
        if (lookupFailed || material.isEmpty() ||
            !db->run(QStringLiteral("INSERT INTO Material (Material, Density, ZFactor) "
                                    "VALUES (?, ?, ?)"),
                     {material, f.Density, f.ZFactor}))
            return fail();
    }
    const QString key = db->key(col::Film);
    auto same = db->run(
        QStringLiteral("SELECT %1 FROM Film WHERE FilmNum = ? ORDER BY %1 LIMIT 1").arg(key),
        {int(f.FilmNum)});
    if (!same) return fail();
    // Pads but does not cut: "Al" gets six spaces, and a longer name stays as it is.
    const QString name = f.FilmName.leftJustified(FilmNameLength, QLatin1Char(' '));
    // The order serves both statements below, with FilmNum last as the eighth value. The UPDATE
    // appends the row key as the ninth, for its WHERE.
    QVariantList values{name,       material,  f.Tooling,   f.EndThick,
                        f.ThickSet, f.TimeSet, f.SensorAvg, int(f.FilmNum)};
    bool stored;
    // Updating in place keeps the row's key, and with it the film's position in stored order.
    // Further films of the same number are left alone.
    if (same->next()) {
        values << same->value(0);
        stored = db->run(QStringLiteral("UPDATE Film SET FilmName = ?, Material = ?, Tooling = ?, "
                                        "EndThick = ?, ThickSet = ?, TimeSet = ?, SensorAvg = ?, "
                                        "FilmNum = ? WHERE %1 = ?")
                             .arg(key),
                         values)
                     .has_value();
    } else {
        stored = db->run(QStringLiteral("INSERT INTO Film (FilmName, Material, Tooling, EndThick, "
                                        "ThickSet, TimeSet, SensorAvg, FilmNum) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         values)
                     .has_value();
    }
    if (!stored || !db->commit()) return fail();
    return name;
}

} // namespace tamrix
