// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    // The message that refuses a foreign file, naming it.
    static QString refusalText(const QString& path, const QString& reason);
    // The same for what inspect() found: a file in use is told as one.
    static QString refusalText(const QString& path, const Inspection& found);
    // Makes a new film database with both tables at `path`, which must not exist yet. Empty on
    // success, otherwise why it failed (no file is left behind then).
    static QString create(const QString& path);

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

private:
    QString m_name; // the connection's name
    QString m_path;
    QString m_error;
    bool m_busy = false;
    bool m_open = false;
    void fail(const QSqlError& e);
};

} // namespace tamrix
