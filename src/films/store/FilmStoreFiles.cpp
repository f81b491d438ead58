// SPDX-License-Identifier: GPL-3.0-or-later
// What the film store does to whole files: inspect, create and copy them.
#include "films/store/FilmStore.h"

#include "films/store/FilmColumns.h"
#include "films/store/FilmConnection.h"
#include "support/FileUtil.h"
#include "support/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamrix {

namespace {

// A new film gets 100 % tooling, 1.000 kA final thickness, no setpoints and sensor 1, which
// every instrument has; a new material density 1 and Z-factor 1, as Add Material gives it.
QString filmTableSql() {
    // FilmName and Material have no default, so a row added without them holds null there.
    return QStringLiteral("CREATE TABLE Film (FilmNum ") + col::FilmNumType +
           QStringLiteral(", FilmName TEXT, Material TEXT, Tooling REAL DEFAULT 100, "
                          "EndThick REAL DEFAULT 1, ThickSet REAL DEFAULT 0, "
                          "TimeSet REAL DEFAULT 0, SensorAvg REAL DEFAULT 1)");
}
const QString MaterialTableSql = QStringLiteral(
    "CREATE TABLE Material (Material TEXT, Density REAL DEFAULT 1, ZFactor REAL DEFAULT 1)");

// What a file must hold to be one of ours; FilmNum comes with the upgrade of older files.
QStringList missingColumns(FilmConnection& db) {
    // FilmNum is not listed because its absence alone does not refuse a file; inspect() tests for
    // it separately.
    const std::pair<const QString*, QStringList> wanted[] = {
        {&col::Film,
         {col::FilmName, col::Material, col::Tooling, col::EndThick, col::ThickSet, col::TimeSet,
          col::SensorAvg}},
        {&col::Material, {col::Material, col::Density, col::ZFactor}},
    };
    QStringList missing;
    for (const auto& [table, names] : wanted) {
        const QStringList have = db.columns(*table);
        // No columns means no such table, which is told once and not column by column. The entries
        // read "table Material" or "Film.Tooling", and inspect() joins them into one reason.
        if (have.isEmpty()) {
            missing << QCoreApplication::translate("FilmStore", "table %1").arg(*table);
            continue;
        }
        for (const QString& name : names)
            if (!have.contains(name, Qt::CaseInsensitive)) missing << *table + '.' + name;
    }
    return missing;
}

// Our files hold two ordinary tables and nothing that runs by itself: a view or a virtual table
// in their place runs whatever its author chose at every read, and a trigger at every write.
QString schemaProblem(FilmConnection& db) {
    // Returns the reason for a refusal, or an empty string when there is none. A query that fails
    // counts as a problem too and gives its error text.
    for (const QString* table : {&col::Film, &col::Material}) {
        // The comparison ignores case, as SQLite does for table names; otherwise a view called
        // "film" would be overlooked here and still be the one the statements read.
        auto q = db.run(QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE schema = "
                                       "'main' AND name = ? COLLATE NOCASE"),
                        {*table});
        if (!q) return db.error();
        if (!q->next()) continue; // told as a missing table
        const QString type = q->value(0).toString();
        if (type == QLatin1String("view"))
            return QCoreApplication::translate("FilmStore", "its %1 is a view, not a table")
                .arg(*table);
        if (type != QLatin1String("table"))
            return QCoreApplication::translate("FilmStore",
                                               "its %1 is a %2 table, not an ordinary one")
                .arg(*table, type);
        // A WITHOUT ROWID table has no rowid, and the store reads, changes and deletes rows by
        // that key.
        if (q->value(1).toInt() != 0)
            return QCoreApplication::translate("FilmStore", "its %1 table is a WITHOUT ROWID table")
                .arg(*table);
        // Ends this query before the connection is asked for the columns and the key.
        q.reset();
        if (!db.columns(*table).isEmpty() && db.key(*table).isEmpty())
            return QCoreApplication::translate(
                       "FilmStore", "its %1 table has columns named rowid, _rowid_ and oid, which "
                                    "hide the key of its rows")
                .arg(*table);
    }
    // Triggers on other tables do not count. One on either of these is enough, and the first found
    // is named.
    auto t = db.run(QStringLiteral("SELECT name, tbl_name FROM sqlite_schema WHERE type = "
                                   "'trigger' AND tbl_name COLLATE NOCASE IN (?, ?)"),
                    {col::Film, col::Material});
    if (!t) return db.error();
    if (t->next())
        return QCoreApplication::translate("FilmStore", "it has a trigger (%1) on its %2 table")
            .arg(t->value(0).toString(), t->value(1).toString());
    return {};
}

// An older file without FilmNum is converted by its PRIMARYKEY index; without one it cannot be.
bool hasOldKey(FilmConnection& db) {
    // A failed query gives the same answer as a missing index, so the file is then refused.
    auto q = db.run(QStringLiteral("SELECT 1 FROM pragma_index_list(?) WHERE name = "
                                   "'PRIMARYKEY' COLLATE NOCASE"),
                    {col::Film});
    return q && q->next();
}

} // namespace

QString FilmStore::noFilmNumReason() {
    return QCoreApplication::translate(
        "FilmStore", "its Film table has no FilmNum column, and no PRIMARYKEY index by "
                     "which a file of the older layout is converted");
}

// The order of the tests matters: the first bytes are looked at before SQLite opens the file, its
// integrity is checked before its schema is read, and the kind of each table is settled before its
// columns are compared. The first test that fails gives the reason.
FilmStore::Inspection FilmStore::inspect(const QString& path) {
    // A FIFO or device in its place would hold up the driver for good.
    if (const auto e = notRegularFile(path)) return {Kind::Foreign, e->description};
    if (!FileExists(path)) return {Kind::Missing, {}};
    QByteArray head(100, '\0');
    {
        // The block ends this handle before SQLite opens the file. On POSIX systems, closing a
        // descriptor drops every fcntl lock the process has on that file, SQLite's included.
        const RegularFile f = RegularFile::open(path, O_RDONLY);
        if (!f.isOpen())
            return {Kind::Foreign,
                    QCoreApplication::translate("FilmStore", "it cannot be read (%1)")
                        .arg(f.error()->description)};
        const ssize_t n = ::read(f.fd(), head.data(), size_t(head.size()));
        // Only bytes really read may count: without the cut, an empty file would show as 100 zero
        // bytes and miss the test for an empty one.
        head.truncate(n < 0 ? 0 : qsizetype(n));
    }
    if (head.isEmpty())
        return {Kind::Foreign, QCoreApplication::translate("FilmStore", "the file is empty")};
    // Both names are 15 characters long and start at offset 4. In a shorter file mid() returns
    // what there is, which then matches neither.
    const QByteArray kind = head.mid(4, 15);
    if (kind == "Standard Jet DB" || kind == "Standard ACE DB")
        return {Kind::Foreign,
                QCoreApplication::translate(
                    "FilmStore", "it is a Microsoft Access (Jet) database, which this program "
                                 "cannot read; its films have to be entered again or imported")};
    // The length is given because the signature includes its closing zero byte, the sixteenth,
    // which a plain C string would leave out.
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return {Kind::Foreign,
                QCoreApplication::translate("FilmStore", "it is not a database file")};

    FilmConnection db(path, true);
    // The final true sets inUse, by which refusalText() chooses the message that asks to close the
    // other program.
    const auto locked = [&db] {
        return Inspection{Kind::Foreign,
                          QCoreApplication::translate(
                              "FilmStore", "it is in use by another program, which holds it "
                                           "locked (%1)")
                              .arg(db.error()),
                          true};
    };
    if (!db.isOpen()) {
        // Asked before damage is reported, here and after the check below, since a lock makes a
        // sound file fail in the same way.
        if (db.busy()) return locked();
        return {Kind::Foreign,
                QCoreApplication::translate("FilmStore", "the database is damaged (%1)")
                    .arg(db.error())};
    }
    // An intact database answers with a single row, "ok"; otherwise the rows describe the faults,
    // and the first one is shown.
    auto check = db.run(QStringLiteral("PRAGMA quick_check"));
    if (!check && db.busy()) return locked();
    if (!check || !check->next() || check->value(0).toString() != QLatin1String("ok")) {
        const QString why = check ? check->value(0).toString() : db.error();
        return {Kind::Foreign,
                QCoreApplication::translate("FilmStore", "the database is damaged (%1)").arg(why)};
    }
    // missingColumns() compares names only, so what kind of table holds them has to be settled
    // first.
    if (const QString problem = schemaProblem(db); !problem.isEmpty())
        return {Kind::Foreign, problem};
    const QStringList missing = missingColumns(db);
    if (!missing.isEmpty())
        return {Kind::Foreign, QCoreApplication::translate(
                                   "FilmStore", "it is a database without the film tables (no %1)")
                                   .arg(missing.join(QStringLiteral(", ")))};
    // An older file with the PRIMARYKEY index passes, so Ours does not promise that FilmNum
    // exists: such a file still needs DBUpgrade().
    if (!db.columns(col::Film).contains(col::FilmNum, Qt::CaseInsensitive) && !hasOldKey(db))
        return {Kind::Foreign, noFilmNumReason()};
    return {Kind::Ours, {}};
}

// The reason is set after a colon and followed by a full stop, so it must be a clause without a
// capital or a stop of its own.
QString FilmStore::refusalText(const QString& path, const QString& reason) {
    return QCoreApplication::translate(
               "FilmStore", "The file \"%1\" is not a film database of Tamrix Comm: %2.\n"
                            "It was not opened and has not been changed.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString FilmStore::refusalText(const QString& path, const Inspection& found) {
    if (!found.inUse) return refusalText(path, found.reason);
    return QCoreApplication::translate(
               "FilmStore", "The film database \"%1\" is in use by another program, which holds "
                            "it locked. Close it there and open the file again.\nIt was not "
                            "opened and has not been changed.")
        .arg(QDir::toNativeSeparators(path));
}

// Refusing an existing file first is what permits the removal at the end: a file deleted there is
// one that this call made.
QString FilmStore::create(const QString& path) {
    if (QFile::exists(path))
        return QCoreApplication::translate("FilmStore", "the file exists already");
    QString error;
    {
        FilmConnection db(path);
        if (!db.isOpen()) {
            error = db.error();
        } else if (!db.transaction() || !db.run(filmTableSql()) || !db.run(MaterialTableSql) ||
                   !db.commit()) {
            // Taken before the rollback, so that the text is that of the step that failed.
            error = db.error();
            db.rollback();
        }
    }
    // The block above has closed the connection by now, so the file is not removed while SQLite
    // has it open.
    if (!error.isEmpty()) QFile::remove(path);
    return error;
}

QString FilmStore::copy(const QString& source, const QString& destination) {
    const QFileInfo target(destination);
    // Placed in the destination's own folder because rename() works only within one file system.
    // For "films.mdb" the name is ".films.mdb." and six characters chosen by Qt.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open()) return temporary.errorString();
    const QString written = temporary.fileName();
    temporary.close(); // empty, which VACUUM INTO accepts; removed unless renamed
    {
        // VACUUM INTO only reads the source, so a read-only connection will do. The file name is
        // bound like any value, so quotes in a path need no care. The connection closes with the
        // block, before the copy is synced and renamed.
        FilmConnection db(source, true);
        if (!db.isOpen() || !db.run(QStringLiteral("VACUUM INTO ?"), {written})) return db.error();
    }
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // Reads errno, so it has to run right after the call that failed, before another one can
    // change it.
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // The copy keeps the mode of the file it replaces; a new one gets the usual one.
    struct stat st {};
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 a new file gets 0666 & ~022 = 0644. QTemporaryFile creates its file for the owner
    // alone, so without the fchmod() below the copy would be closed to others.
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode = ::stat(to.constData(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~umaskNow;
    const int fd = ::open(from.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return systemError();
    // Synced before the rename: otherwise a power failure could leave the destination's name on a
    // file whose contents never reached the disk.
    const bool synced = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Kept now because close() may change errno.
    const QString syncError = synced ? QString() : systemError();
    ::close(fd);
    if (!synced) return syncError;
    // SQLite finds these files by name alone and could apply an old journal or log to the new
    // database. One that does not exist is no error.
    for (const char* side : {"-journal", "-wal", "-shm"})
        if (::unlink((to + side).constData()) != 0 && errno != ENOENT) return systemError();
    // The name changes over in one step, so another program opening it finds the old file or the
    // complete new one.
    if (::rename(from.constData(), to.constData()) != 0) return systemError();
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    // On the earlier returns it still deletes the unfinished copy.
    temporary.setAutoRemove(false);
    // Syncing the folder makes the rename itself last through a power failure. The copy is already
    // in place, so a failure here is not reported.
    const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace tamrix
