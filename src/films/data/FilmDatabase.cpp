// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/data/FilmDatabase.h"

#include "films/data/FilmColumns.h"
#include "support/FileUtil.h"
#include "support/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace tamrix {

namespace {

// A new film gets 100 % tooling, 1.000 kA final thickness, no setpoints and sensor 1, which
// every instrument has; a new material density 1 and Z-factor 1, as Add Material gives it.
QString filmTableSql() {
    return QStringLiteral("CREATE TABLE Film (FilmNum ") + col::FilmNumType +
           QStringLiteral(", FilmName TEXT, Material TEXT, Tooling REAL DEFAULT 100, "
                          "EndThick REAL DEFAULT 1, ThickSet REAL DEFAULT 0, "
                          "TimeSet REAL DEFAULT 0, SensorAvg REAL DEFAULT 1)");
}
const QString MaterialTableSql = QStringLiteral(
    "CREATE TABLE Material (Material TEXT, Density REAL DEFAULT 1, ZFactor REAL DEFAULT 1)");

// Qt keeps connections in a process-wide registry by name, and adding a name that is already there
// replaces the earlier connection. The atomic counter gives every object its own name, from
// "tamrix-films-1" on, even when two threads open databases at once.
QString connectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("tamrix-films-%1").arg(++next);
}

// What a file must hold to be one of ours; FilmNum comes with the upgrade of older files.
QStringList missingColumns(FilmDatabase& db) {
    const std::pair<const QString*, QStringList> wanted[] = {
        {&col::Film,
         {col::FilmName, col::Material, col::Tooling, col::EndThick, col::ThickSet, col::TimeSet,
          col::SensorAvg}},
        {&col::Material, {col::Material, col::Density, col::ZFactor}},
    };
    QStringList missing;
    for (const auto& [table, names] : wanted) {
        const QStringList have = db.columns(*table);
        // A table the file lacks yields no column rows, so an empty list stands for the whole
        // table and is reported once, not column by column.
        if (have.isEmpty()) {
            missing << QStringLiteral("table %1").arg(*table);
            continue;
        }
        // SQLite column names ignore case, so a file that spells one "filmname" still passes. A
        // gap is reported as table and column, joined by a dot.
        for (const QString& name : names)
            if (!have.contains(name, Qt::CaseInsensitive)) missing << *table + '.' + name;
    }
    return missing;
}

} // namespace

FilmDatabase::Inspection FilmDatabase::inspect(const QString& path) {
    // A FIFO or device in its place would hold up the driver for good.
    if (const auto e = notRegularFile(path)) return {Kind::Foreign, e->description};
    if (!FileExists(path)) return {Kind::Missing, {}};
    // Only the first 19 bytes count below: 0 to 15 for the SQLite header, 4 to 18 for the Jet one.
    QByteArray head(100, '\0');
    {
        const RegularFile f = RegularFile::open(path, O_RDONLY);
        if (!f.isOpen())
            return {Kind::Foreign,
                    QStringLiteral("it cannot be read (%1)").arg(f.error()->description)};
        const ssize_t n = ::read(f.fd(), head.data(), size_t(head.size()));
        // Cut to what was really read, so that the zero padding is never compared as file content.
        // A read error (-1) leaves no bytes and ends in the same branch as an empty file.
        head.truncate(n < 0 ? 0 : qsizetype(n));
    }
    if (head.isEmpty()) return {Kind::Foreign, QStringLiteral("the file is empty")};
    const QByteArray kind = head.mid(4, 15);
    if (kind == "Standard Jet DB" || kind == "Standard ACE DB")
        return {Kind::Foreign,
                QStringLiteral("it is a Microsoft Access (Jet) database, which this program "
                               "cannot read; its films have to be entered again or imported")};
    // The length 16 is given so that the zero byte closing the SQLite header is compared too.
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return {Kind::Foreign, QStringLiteral("it is not a database file")};

    FilmDatabase db(path, true);
    // The last member sets inUse, by which refusalText() picks the message about another program
    // instead of the one about a foreign file.
    const auto locked = [&db] {
        return Inspection{Kind::Foreign,
                          QStringLiteral("it is in use by another program, which holds it "
                                         "locked (%1)")
                              .arg(db.error()),
                          true};
    };
    if (!db.isOpen()) {
        if (db.busy()) return locked();
        return {Kind::Foreign, QStringLiteral("the database is damaged (%1)").arg(db.error())};
    }
    // SQLite reads little or nothing when it opens a file, so a lock or damaged pages may show
    // only at this first statement. That is why busy() is asked again here, before the failure is
    // taken for damage.
    auto check = db.run(QStringLiteral("PRAGMA quick_check"));
    if (!check && db.busy()) return locked();
    if (!check || !check->next() || check->value(0).toString() != QLatin1String("ok")) {
        const QString why = check ? check->value(0).toString() : db.error();
        return {Kind::Foreign, QStringLiteral("the database is damaged (%1)").arg(why)};
    }
    const QStringList missing = missingColumns(db);
    if (!missing.isEmpty())
        return {Kind::Foreign, QStringLiteral("it is a database without the film tables (no %1)")
                                   .arg(missing.join(QStringLiteral(", ")))};
    return {Kind::Ours, {}};
}

QString FilmDatabase::refusalText(const QString& path, const QString& reason) {
    // Both texts go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the path stays as it is.
    return QStringLiteral("The file \"%1\" is not a film database of Tamrix Comm: %2.\n"
                          "It was not opened and has not been changed.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString FilmDatabase::refusalText(const QString& path, const Inspection& found) {
    if (!found.inUse) return refusalText(path, found.reason);
    return QStringLiteral("The film database \"%1\" is in use by another program, which holds "
                          "it locked. Close it there and open the file again.\nIt was not "
                          "opened and has not been changed.")
        .arg(QDir::toNativeSeparators(path));
}

QString FilmDatabase::create(const QString& path) {
    // This return also guards the removal at the end: a file found here never gets that far.
    if (QFile::exists(path)) return QStringLiteral("the file exists already");
    QString error;
    {
        // The inner block closes the connection before the file may be removed.
        FilmDatabase db(path);
        if (!db.isOpen()) {
            // The chain stops at the first step that fails, so error() tells about that step.
            // After a failed commit(), which has rolled back already, the second rollback's result
            // is ignored.
            error = db.error();
        } else if (!db.transaction() || !db.run(filmTableSql()) || !db.run(MaterialTableSql) ||
                   !db.commit()) {
            error = db.error();
            db.rollback();
        }
    }
    if (!error.isEmpty()) QFile::remove(path);
    return error;
}

FilmDatabase::FilmDatabase(const QString& path, bool readOnly)
    : m_name(connectionName()), m_path(path) {
    // The connection is registered before anything can fail, so the destructor finds it to remove
    // even when the constructor gave up early. Callers learn of a failure from isOpen() and
    // error().
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!db.isValid()) {
        m_error = QStringLiteral("the SQLite driver of Qt is not installed");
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
    // Without the read-only option SQLite creates a file that is missing, which create() relies
    // on.
    m_open = db.open();
    if (!m_open) fail(db.lastError());
}

void FilmDatabase::fail(const QSqlError& e) {
    m_error = e.text();
    // SQLITE_BUSY and SQLITE_LOCKED
    const QString code = e.nativeErrorCode();
    m_busy = code == QLatin1String("5") || code == QLatin1String("6");
}

FilmDatabase::~FilmDatabase() {
    {
        // The handle must be gone before removeDatabase(), which complains about a connection
        // still in use; hence the inner block. Queries handed out by run() have to be destroyed
        // before this object for the same reason.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::optional<QSqlQuery> FilmDatabase::run(const QString& sql, const QVariantList& values) {
    if (!m_open) {
        // A reason left by the constructor is kept, since it says more than this general one.
        if (m_error.isEmpty()) m_error = QStringLiteral("no database is open");
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    // Rows are not cached, so a caller can only step through them with next().
    q.setForwardOnly(true);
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

bool FilmDatabase::transaction() {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.transaction()) return true;
    fail(db.lastError());
    return false;
}

bool FilmDatabase::commit() {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.commit()) return true;
    fail(db.lastError());
    // A commit that fails would otherwise leave the transaction open on this connection.
    db.rollback();
    return false;
}

void FilmDatabase::rollback() {
    QSqlDatabase::database(m_name, false).rollback();
}

QStringList FilmDatabase::columns(const QString& table) {
    QStringList names;
    auto q = run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q && q->next()) names << q->value(0).toString();
    return names;
}

} // namespace tamrix
