// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

namespace tamrix {

// One film database file (SQLite under the .mdb name) on a connection of its own, closed with
// the object. Values always travel as bound parameters.
class FilmDatabase {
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

    // No statement runs longer than this: a file made to keep one busy (a recursive view, say)
    // cannot freeze the window. Tests shorten it.
    static constexpr int DefaultStatementLimitMs = 4000;
    static void setStatementLimitMs(int ms);

    // Replaces `destination` with a copy of the database `source`, made by SQLite itself so
    // that what a -wal file still holds comes along: written beside the destination, synced,
    // and renamed over it. A -journal, -wal or -shm left beside the destination belongs to the
    // file being replaced and is removed first. Empty on success, otherwise why it failed (the
    // destination is then as it was).
    static QString copy(const QString& source, const QString& destination);

    explicit FilmDatabase(const QString& path, bool readOnly = false);
    ~FilmDatabase();
    FilmDatabase(const FilmDatabase&) = delete;
    FilmDatabase& operator=(const FilmDatabase&) = delete;

    bool isOpen() const { return m_open; }
    const QString& path() const { return m_path; }
    // Why the last failing call failed, and whether it was because another connection holds
    // the file locked.
    const QString& error() const { return m_error; }
    bool busy() const { return m_busy; }

    // Runs `sql` with `values` bound in order; nullopt when it failed (error() says why).
    std::optional<QSqlQuery> run(const QString& sql, const QVariantList& values = {});
    bool transaction();
    bool commit();
    void rollback();

    // Column names of a table, as the file spells them; empty when it has no such table.
    QStringList columns(const QString& table);
    // The name under which a table's own row key is reached: "rowid", unless a column of the
    // file took that name, then "_rowid_" or "oid". Empty when columns took all three (such a
    // file is refused by inspect()).
    QString key(const QString& table);

private:
    static int onProgress(void* self);

    QString m_name; // the connection's name
    QString m_path;
    QString m_error;
    bool m_busy = false;
    bool m_open = false;
    QElapsedTimer m_statement; // since the running statement began
    QHash<QString, QString> m_keys;
    void fail(const QSqlError& e);
};

} // namespace tamrix
