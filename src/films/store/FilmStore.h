// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

namespace tamrix {

class FilmConnection;
struct FilmRecord;

// The film database (SQLite under the .mdb name): every statement on its Film and Material
// tables, and what is done to whole files of it (inspect, create, upgrade, copy). One store
// stays with its owner while the file it has open changes; callers name tables and columns by
// FilmColumns.h and never see SQL.
class FilmStore {
public:
    enum class Kind { Missing, Ours, Foreign };
    struct Inspection {
        Kind kind = Kind::Missing;
        QString reason;     // why a foreign file is refused
        bool inUse = false; // refused because another program holds it locked
    };

    // Whether the file is a film database this program can open, found out without writing to
    // it: a Jet file, a text file or a damaged database are Foreign, and so is one that
    // another program holds locked (it waits a second for the lock, not longer).
    static Inspection inspect(const QString& path);
    // Why a file without FilmNum that could not be converted is refused.
    static QString noFilmNumReason();
    // The message that refuses a foreign file, naming it.
    static QString refusalText(const QString& path, const QString& reason);
    // The same for what inspect() found: a file in use is told as one.
    static QString refusalText(const QString& path, const Inspection& found);
    // Makes a new film database with both tables at `path`, which must not exist yet. Empty on
    // success, otherwise why it failed (no file is left behind then).
    static QString create(const QString& path);
    // Replaces `destination` with a copy of the database `source`, made by SQLite itself so
    // that what a -wal file still holds comes along: written beside the destination, synced,
    // and renamed over it. A -journal, -wal or -shm left beside the destination belongs to the
    // file being replaced and is removed first. Empty on success, otherwise why it failed (the
    // destination is then as it was).
    static QString copy(const QString& source, const QString& destination);
    // Converts a film database of the older layout: an index named PRIMARYKEY on Film and no
    // FilmNum column. The films in that index's order come first in stored order, the first 99
    // numbered 1..99 (names cut and padded to 8 characters as a film record holds them); the
    // rest stay, unnumbered, in their stored order after them; the index is dropped. The whole
    // change is one transaction, so a step that fails leaves the file as it was. Files without
    // that index are not touched. True when the file was converted.
    static bool DBUpgrade(const QString& path);

    FilmStore();
    ~FilmStore();
    FilmStore(const FilmStore&) = delete;
    FilmStore& operator=(const FilmStore&) = delete;

    // Opens the film database at `path` in place of the one open before. False when it could
    // not be opened (error() says why; no file is open then).
    bool open(const QString& path);
    void close();
    bool isOpen() const;
    // Why the last failing call failed.
    const QString& error() const { return m_error; }
    // Whether the Film table has its FilmNum column: an older file whose conversion failed
    // has none, and every lookup by number would fail on it.
    bool hasFilmNumbers();

    // Every row of a table in stored order, or those whose `keyColumn` equals `key`, each
    // with its own row key. nullopt on a database error.
    struct Rows {
        QList<qint64> ids;
        QList<QSqlRecord> records;
    };
    std::optional<Rows> rows(const QString& table, const QString& keyColumn = {},
                             const std::optional<QVariant>& key = std::nullopt);
    // The row of that key alone (none when it is gone); nullopt on a database error.
    std::optional<Rows> row(const QString& table, qint64 id);
    // Stores one value into the row of that key.
    bool setValue(const QString& table, qint64 id, const QString& column, const QVariant& v);
    // Adds a row with the given columns set (the others take the table's defaults); the new
    // row's key, or nullopt on failure.
    std::optional<qint64> addRow(const QString& table,
                                 const QList<std::pair<QString, QVariant>>& values);
    // Whether a row with that value in that column exists; nullopt on a database error.
    std::optional<bool> exists(const QString& table, const QString& column, const QVariant& v);
    // Deletes the rows of those keys, all or none.
    bool deleteRows(const QString& table, const QList<qint64>& ids);

    // Several changes as one: a failure, or a rollback, leaves the file as it was.
    bool transaction();
    bool commit();
    void rollback();

    // Every film as an export writes it: FilmNum, FilmName, Material, Density, Tooling,
    // ZFactor, EndThick, ThickSet, TimeSet, SensorAvg, in stored order. A film's density and
    // Z-factor are those of the first material of its name, as the editor shows them.
    std::optional<QList<QVariantList>> filmsWithMaterials();
    // The number after the highest FilmNum (1 in a file without numbered films).
    std::optional<int> nextFilmNumber();
    std::optional<QStringList> filmNames();
    // What the film list shows of each film, in stored order, without the rest of its row.
    struct ListedFilm {
        qint64 id = 0;
        QVariant number; // FilmNum as stored: null for a film without one
        QString name;
    };
    std::optional<QList<ListedFilm>> filmList();
    struct MaterialRow {
        QString name;
        QVariant density;
        QVariant zFactor;
    };
    // Every material in stored order.
    std::optional<QList<MaterialRow>> materials();

    // Stores a film just read from the instrument, in one transaction: its material is the
    // first one of its density and Z-factor, or a new UnitMat; the film replaces the first one
    // of its number, or is added. The name it was stored under (padded to 8 characters), or
    // nullopt on a database error.
    std::optional<QString> storeFilm(const FilmRecord& f);

private:
    bool failed(); // takes the connection's error; false
    void addIndexes();
    FilmConnection* connection();

    std::unique_ptr<FilmConnection> m_db;
    QString m_error;
};

} // namespace tamrix
