// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilmDbFixture.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The layout before the upgrade: there is no FilmNum column, which DBUpgrade adds. The seven
// columns match the seven values oldLayout inserts.
const QString OldFilmTable =
    QStringLiteral("CREATE TABLE Film (FilmName TEXT, Material TEXT, Tooling REAL, EndThick REAL, "
                   "ThickSet REAL, TimeSet REAL, SensorAvg REAL)");
const QString OldMaterialTable =
    QStringLiteral("CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)");

// An old-layout file whose films are stored in the order of `names`.
QString oldLayout(FilmDbFixture& f, const QString& file, const QStringList& names,
                  const QString& index) {
    const QString path = f.dir.path(file);
    FilmConnection db(path);
    EXPECT_TRUE(db.run(OldFilmTable) && db.run(OldMaterialTable));
    // Tooling records the place in which a film was stored: the first name gets 100, the second
    // 101. Tests use it to recognise a row after the upgrade has moved it.
    int k = 0;
    for (const QString& n : names)
        EXPECT_TRUE(db.run(QStringLiteral("INSERT INTO Film VALUES (?, 'Gold', ?, 1.5, 0, 90, 3)"),
                           {n, 100 + k++}));
    // Created after the rows, so the stored order is that of the inserts, whatever the index says.
    if (!index.isEmpty()) {
        EXPECT_TRUE(db.run(index)) << qPrintable(db.error());
    }
    return path;
}

QStringList names(const QList<QVariantList>& rows, int column = 0) {
    QStringList out;
    for (const auto& r : rows) out << r[column].toString();
    return out;
}

} // namespace

TEST(FilmStore, TellsItsOwnFilesFromForeignOnes) {
    FilmDbFixture f;
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end: 4 bytes, 15 letters and spaces, and 1 closing zero make 20.
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet += QByteArray(2000, '\0');
    const QString ours = f.makeDatabase(QStringLiteral("ours.mdb"));
    // A real database of ours with its second page (the Film table) overwritten.
    QByteArray damaged = f.bytes(ours);
    f.run(ours, {QStringLiteral("INSERT INTO Film (FilmName) VALUES ('A')")});
    damaged = f.bytes(ours);
    // Bytes 4096 to 8191 are replaced and the length stays the same. The first page with the
    // SQLite header is untouched, so the file still looks like a database and the damage shows
    // further in. ours.mdb on disk keeps its good bytes for its own case.
    damaged.replace(4096, 4096, QByteArray(4096, '\xA5'));
    // SQLite takes a file of zero bytes as a new database, so the connection below can create its
    // table in it.
    f.dir.write(QStringLiteral("other.mdb"), {});
    FilmConnection(f.dir.path(QStringLiteral("other.mdb")))
        .run(QStringLiteral("CREATE TABLE Recipes (Name TEXT)"));

    // A case without bytes uses the file as it lies on disk, or its absence. An empty QByteArray
    // is different: it writes a file of zero length.
    const struct {
        QString file;
        std::optional<QByteArray> bytes;
        FilmStore::Kind kind;
        const char* reason;
    } cases[] = {
        {"ours.mdb", std::nullopt, FilmStore::Kind::Ours, ""},
        {"missing.mdb", std::nullopt, FilmStore::Kind::Missing, ""},
        {"jet.mdb", jet, FilmStore::Kind::Foreign, "Microsoft Access (Jet) database"},
        {"text.mdb", QByteArray("FilmName,Tooling\r\nAL,100\r\n"), FilmStore::Kind::Foreign,
         "not a database file"},
        {"empty.mdb", QByteArray(), FilmStore::Kind::Foreign, "the file is empty"},
        {"damaged.mdb", damaged, FilmStore::Kind::Foreign, "the database is damaged"},
        {"other.mdb", std::nullopt, FilmStore::Kind::Foreign, "without the film tables"},
    };
    for (const auto& c : cases) {
        const QString path = c.bytes ? f.dir.write(c.file, *c.bytes) : f.dir.path(c.file);
        // Taken before inspect, so that the comparison at the end covers everything inspect did to
        // the file.
        const QByteArray before = f.bytes(path);
        const auto found = FilmStore::inspect(path);
        EXPECT_EQ(found.kind, c.kind) << qPrintable(c.file) << " " << qPrintable(found.reason);
        EXPECT_TRUE(found.reason.contains(QLatin1String(c.reason))) << qPrintable(found.reason);
        EXPECT_EQ(f.bytes(path), before) << qPrintable(c.file); // looked at, never written
    }
    EXPECT_EQ(FilmStore::refusalText(QStringLiteral("/x/a.mdb"), QStringLiteral("why")),
              QStringLiteral("The file \"/x/a.mdb\" is not a film database of Tamrix Comm: why.\n"
                             "It was not opened and has not been changed."));
}

TEST(FilmStore, ANewFileHasBothTablesNoIndexAndSensibleDefaults) {
    FilmDbFixture f;
    const QString path =
        f.makeDatabase(QStringLiteral("new.mdb"),
                       {QStringLiteral("INSERT INTO Film (FilmName) VALUES ('A')"),
                        QStringLiteral("INSERT INTO Material (Material) VALUES ('M')")});
    // The inserts name one column each, so every value read here is a default. FilmNum has none
    // and stays NULL.
    EXPECT_EQ(f.table(path, QStringLiteral("SELECT FilmNum, Tooling, EndThick, ThickSet, TimeSet, "
                                           "SensorAvg FROM Film")),
              QStringList{"NULL|100|1|0|0|1"});
    // The text above shows 100 for an integer and for a real alike, so the storage type is asked
    // for separately.
    EXPECT_EQ(f.table(path, QStringLiteral("SELECT typeof(Tooling), typeof(SensorAvg) FROM Film")),
              QStringList{"real|real"});
    EXPECT_EQ(f.table(path, QStringLiteral("SELECT Density, ZFactor FROM Material")),
              QStringList{"1|1"});
    EXPECT_EQ(f.one(path, QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('Film')")), 0);
    // In this mode SQLite removes its journal at the end of a transaction, so a film database at
    // rest is a single file.
    EXPECT_EQ(f.one(path, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    // FilmNum holds a 16-bit integer; values keep every bit of a double.
    FilmConnection db(path);
    // 40000 is above 32767. SQLite itself would store it in a SMALLINT column, so the refusal has
    // to come from a rule in the schema. The film inserted above is needed, as an UPDATE that
    // meets no row would succeed. -32768, the lowest 16-bit value, is accepted.
    EXPECT_FALSE(db.run(QStringLiteral("UPDATE Film SET FilmNum = 40000")));
    EXPECT_TRUE(
        db.run(QStringLiteral("UPDATE Film SET FilmNum = -32768, EndThick = ?"), {0.1 + 0.2}));
    // In doubles 0.1 + 0.2 differs from 0.3 in the last bits, so this exact comparison would fail
    // if the value were rounded on its way through the file.
    EXPECT_EQ(f.one(path, QStringLiteral("SELECT EndThick FROM Film")).toDouble(), 0.1 + 0.2);

    // create returns the reason for a failure as text. It neither replaces an existing file nor
    // makes missing folders.
    EXPECT_EQ(FilmStore::create(path), QStringLiteral("the file exists already"));
    EXPECT_FALSE(FilmStore::create(f.dir.path(QStringLiteral("no/folder/x.mdb"))).isEmpty());
    EXPECT_FALSE(f.dir.exists(QStringLiteral("no/folder/x.mdb")));
}

TEST(FilmStore, UpgradeNumbersTheFirst99InIndexOrderOnce) {
    FilmDbFixture f;
    // 120 films stored in a shuffled order; the old key orders them by name.
    QStringList stored;
    // 37 and 120 have no common factor, so each number from 0 to 119 comes up once: 0, 37, 74,
    // 111, 28 and so on. Three digits with leading zeros make the order by name the same as the
    // order by number.
    for (int k = 0; k < 120; ++k)
        stored << QStringLiteral("F%1").arg((k * 37) % 120, 3, 10, QLatin1Char('0'));
    const QString path =
        oldLayout(f, QStringLiteral("old.mdb"), stored,
                  QStringLiteral("CREATE UNIQUE INDEX PRIMARYKEY ON Film (FilmName)"));
    ASSERT_TRUE(FilmStore::DBUpgrade(path));

    // The old key is gone after the upgrade.
    EXPECT_EQ(f.one(path, QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('Film')")), 0);
    const auto films =
        f.rows(path, QStringLiteral("SELECT FilmName, FilmNum, Tooling FROM Film ORDER BY rowid"));
    ASSERT_EQ(films.size(), 120);
    // The rows were read by rowid, so this checks the order in which the upgraded table stores
    // them, not just their numbers.
    for (int k = 0; k < 99; ++k) {
        // In the key's order, numbered, names as a film record holds them.
        EXPECT_EQ(films[k][0].toString(),
                  QStringLiteral("F%1    ").arg(k, 3, 10, QLatin1Char('0')));
        // Numbers start at 1: row 0 has 1 and row 98 has 99.
        EXPECT_EQ(films[k][1], k + 1);
        // Shows that the other columns moved along with the name. F037 was stored second, so its
        // Tooling must still be 101. The name is trimmed because the upgrade padded it to eight
        // characters and stored holds it without blanks.
        EXPECT_EQ(films[k][2].toInt(), 100 + int(stored.indexOf(films[k][0].toString().trimmed())));
    }
    // The other 21 keep their stored order and have no number.
    QStringList rest;
    // mid(1) drops the F. F099 to F119 are the 21 names left over, compared below without padding.
    for (const QString& n : stored)
        if (n.mid(1).toInt() >= 99) rest << n;
    EXPECT_EQ(names(films.mid(99)), rest);
    for (const auto& r : films.mid(99)) EXPECT_TRUE(r[1].isNull());

    // Converted once: opening it again changes nothing.
    const QByteArray converted = f.bytes(path);
    // False here means that there was nothing to convert. The equal bytes show that the second
    // call did not write either.
    EXPECT_FALSE(FilmStore::DBUpgrade(path));
    EXPECT_EQ(f.bytes(path), converted);
    EXPECT_EQ(FilmStore::inspect(path).kind, FilmStore::Kind::Ours);
}

TEST(FilmStore, UpgradeFollowsTheOrderOfTheOldKey) {
    // Mixed case and a repeated letter make the collations differ. By bytes capitals come first,
    // giving A, B, a2, b, c. With NOCASE b and B are equal, and b comes first because it was
    // stored first.
    const QStringList stored{"b", "A", "c", "a2", "B"};
    const struct {
        const char* index;
        QStringList order;
    } cases[] = {
        {"CREATE INDEX PRIMARYKEY ON Film (FilmName)", {"A", "B", "a2", "b", "c"}},
        {"CREATE INDEX PRIMARYKEY ON Film (FilmName DESC)", {"c", "b", "a2", "B", "A"}},
        {"CREATE INDEX PRIMARYKEY ON Film (FilmName COLLATE NOCASE)", {"A", "a2", "b", "B", "c"}},
        // Tooling runs 100.. in stored order; descending puts the last stored first.
        {"CREATE INDEX primarykey ON Film (Material, Tooling DESC)", {"B", "a2", "c", "A", "b"}},
    };
    // Each case gets a fresh fixture, as the upgrade changes the file it is given.
    for (const auto& c : cases) {
        FilmDbFixture f;
        const QString path =
            oldLayout(f, QStringLiteral("old.mdb"), stored, QString::fromLatin1(c.index));
        ASSERT_TRUE(FilmStore::DBUpgrade(path)) << c.index;
        const auto films =
            f.rows(path, QStringLiteral("SELECT FilmName, FilmNum FROM Film ORDER BY rowid"));
        QStringList got;
        for (const auto& r : films) got << r[0].toString().trimmed();
        EXPECT_EQ(got, c.order) << c.index;
        // With fewer than 99 films all are numbered, so the last of the five has 5.
        EXPECT_EQ(films.last()[1], 5);
    }
}

TEST(FilmStore, UpgradeLeavesOtherFilesExactlyAsTheyWere) {
    const QStringList stored{"b", "a"};
    // The first two lack an index named PRIMARYKEY. The third has it, but its extra statement has
    // already added FilmNum, so adding the column again fails.
    const struct {
        const char* what;
        QString index;
        QStringList extra;
    } cases[] = {
        {"an index of another name", "CREATE INDEX ByName ON Film (FilmName)", {}},
        {"no index at all", {}, {}},
        // Adding FilmNum fails: the index drop before it is undone too.
        {"a failing step",
         "CREATE INDEX PRIMARYKEY ON Film (FilmName)",
         {"ALTER TABLE Film ADD COLUMN FilmNum SMALLINT"}},
    };
    for (const auto& c : cases) {
        FilmDbFixture f;
        const QString path = oldLayout(f, QStringLiteral("old.mdb"), stored, c.index);
        f.run(path, c.extra);
        // Read after the extra statements, so they belong to the state that must be kept. Equal
        // bytes are a stricter test than equal rows: they also cover the index and the schema.
        const QByteArray before = f.bytes(path);
        EXPECT_FALSE(FilmStore::DBUpgrade(path)) << c.what;
        EXPECT_EQ(f.bytes(path), before) << c.what;
    }
}
