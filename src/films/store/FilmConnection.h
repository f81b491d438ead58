// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tamrix {

// One SQLite connection of the film store, closed with the object: the file must be a regular
// one, every statement is bounded in time and the file's schema runs no function that is not
// harmless. Values always travel as bound parameters. Only FilmStore and tests' fixtures run
// statements on it.
class FilmConnection {
public:
    // No statement runs longer than this: a file made to keep one busy (a recursive view, say)
    // cannot freeze the window. Tests shorten it.
    static constexpr int DefaultStatementLimitMs = 4000;
    static void setStatementLimitMs(int ms);
    static int statementLimitMs();
    // Sees the text of every statement run() prepares, on any connection: tests count what
    // one step of the editor asks of the file. Empty: none.
    using StatementHook = std::function<void(const QString& sql)>;
    static void setStatementHook(StatementHook hook);

    explicit FilmConnection(const QString& path, bool readOnly = false);
    ~FilmConnection();
    FilmConnection(const FilmConnection&) = delete;
    FilmConnection& operator=(const FilmConnection&) = delete;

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
    // file is refused by FilmStore::inspect()).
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
