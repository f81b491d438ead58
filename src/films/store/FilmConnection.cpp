// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/store/FilmConnection.h"

#include "support/RegularFile.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <sqlite3.h>

namespace tamrix {

namespace {

// Opens one SQLite file through Qt's driver and runs statements on it under a time limit. The
// constructor does all the opening; if a step fails, it leaves m_error set and m_open false, and
// run then refuses every statement. run, transaction and commit restart the m_statement clock,
// which onProgress compares with the limit while SQLite works. The limit and the statement hook
// are shared by all connections.
std::atomic<int> limitMs{FilmConnection::DefaultStatementLimitMs};
FilmConnection::StatementHook& statementHook() {
    static FilmConnection::StatementHook hook;
    return hook;
}

QString connectionName() {
    // Qt replaces a connection when its name is used again, so each object takes the next number:
    // tamrix-films-1, then tamrix-films-2.
    static std::atomic<int> next{0};
    return QStringLiteral("tamrix-films-%1").arg(++next);
}

} // namespace

void FilmConnection::setStatementLimitMs(int ms) {
    limitMs = ms;
}

int FilmConnection::statementLimitMs() {
    return limitMs;
}

void FilmConnection::setStatementHook(StatementHook hook) {
    statementHook() = std::move(hook);
}

FilmConnection::FilmConnection(const QString& path, bool readOnly)
    : m_name(connectionName()), m_path(path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!db.isValid()) {
        m_error =
            QCoreApplication::translate("FilmStore", "the SQLite driver of Qt is not installed");
        return;
    }
    // The driver opens the file itself, and would wait for good on a FIFO.
    if (const auto e = notRegularFile(path)) {
        m_error = e->description;
        return;
    }
    db.setDatabaseName(path);
    // A look at a file waits a second for another program's lock, not Qt's five.
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    m_statement.start();
    if (!db.open()) {
        fail(db.lastError());
        return;
    }
    // Every statement is bounded in time, and functions that the file's own schema names run
    // only when they are harmless.
    const QVariant handle = db.driver()->handle();
    // The cast is valid only if the variant really holds a sqlite3 pointer, hence the check of the
    // type name.
    sqlite3* const* connection = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                                     ? static_cast<sqlite3* const*>(handle.constData())
                                     : nullptr;
    if (!connection || !*connection) {
        m_error = QCoreApplication::translate("FilmStore",
                                              "the SQLite driver of Qt gave no connection handle");
        return;
    }
    // SQLite calls onProgress about every 1000 steps of its virtual machine. It keeps this
    // pointer, so the object must stay at its address while the connection is open.
    sqlite3_progress_handler(*connection, 1000, &FilmConnection::onProgress, this);
    m_open = true;
    if (!run(QStringLiteral("PRAGMA trusted_schema = OFF"))) m_open = false;
}

int FilmConnection::onProgress(void* self) {
    const auto* db = static_cast<const FilmConnection*>(self);
    // A nonzero result makes SQLite interrupt the statement, which then fails with code 9.
    return db->m_statement.elapsed() > limitMs ? 1 : 0;
}

void FilmConnection::fail(const QSqlError& e) {
    m_error = e.text();
    if (e.nativeErrorCode() == QLatin1String("9")) // SQLITE_INTERRUPT, from onProgress
        m_error = QCoreApplication::translate(
                      "FilmStore", "a statement took longer than %1 s and was stopped (%2)")
                      .arg(limitMs / 1000.0)
                      .arg(e.text());
    // SQLITE_BUSY and SQLITE_LOCKED
    const QString code = e.nativeErrorCode();
    m_busy = code == QLatin1String("5") || code == QLatin1String("6");
}

FilmConnection::~FilmConnection() {
    {
        // The inner block destroys this handle before removeDatabase, which must not find the
        // connection still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::optional<QSqlQuery> FilmConnection::run(const QString& sql, const QVariantList& values) {
    if (!m_open) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("FilmStore", "no database is open");
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    if (const StatementHook& hook = statementHook()) hook(sql);
    // The clock also runs while the caller steps through the rows with next(), so slow reading
    // counts towards the limit.
    m_statement.start();
    if (!q.prepare(sql)) {
        fail(q.lastError());
        return std::nullopt;
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        fail(q.lastError());
        return std::nullopt;
    }
    return q;
}

bool FilmConnection::transaction() {
    m_statement.start();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.transaction()) return true;
    fail(db.lastError());
    return false;
}

bool FilmConnection::commit() {
    m_statement.start();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.commit()) return true;
    fail(db.lastError());
    // The error is recorded first, then the rollback makes sure that a failed commit leaves no
    // transaction open.
    db.rollback();
    return false;
}

void FilmConnection::rollback() {
    QSqlDatabase::database(m_name, false).rollback();
}

QStringList FilmConnection::columns(const QString& table) {
    QStringList names;
    auto q = run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q && q->next()) names << q->value(0).toString();
    return names;
}

QString FilmConnection::key(const QString& table) {
    if (const auto found = m_keys.constFind(table); found != m_keys.constEnd()) return *found;
    const QStringList have = columns(table);
    QString name;
    // A real column of the same name hides SQLite's row key, so the first free alias is taken: a
    // table with a column RowID gets _rowid_. If all three are taken, the name stays empty.
    for (const char* candidate : {"rowid", "_rowid_", "oid"})
        if (!have.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            name = QLatin1String(candidate);
            break;
        }
    // A table without columns was not found or not readable, so that answer is not kept and the
    // next call looks again.
    if (!have.isEmpty()) m_keys.insert(table, name);
    return name;
}

} // namespace tamrix
