// SPDX-License-Identifier: GPL-3.0-or-later
// Film databases made to hurt the editor: views and triggers where tables belong, tables the
// editor cannot address, statements that never end, and values the instrument cannot take.
#include "FilmInstrument.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The bare column list, without parentheses, so a statement can add to either end: one case
// appends a PRIMARY KEY clause, and the rowid test puts a column of its own in front. The case
// without FilmNum has to spell out its own list.
const QString FilmColumns =
    QStringLiteral("FilmNum SMALLINT, FilmName TEXT, Material TEXT, Tooling REAL, EndThick REAL, "
                   "ThickSet REAL, TimeSet REAL, SensorAvg REAL");

} // namespace

TEST(HostileDatabase, AFileWhoseTablesAreNotOursIsRefusedBeforeAnythingRuns) {
    // Each case builds one schema that Form_Load must turn down, and names the part of the message
    // that tells this refusal from the others.
    const struct {
        const char* name;
        QStringList sql; // run in an empty file
        const char* reason;
    } cases[] = {
        {"Film a view",
         {"CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
          "CREATE TABLE f (" + FilmColumns + ")", "CREATE VIEW Film AS SELECT * FROM f"},
         "its Film is a view, not a table"},
        {"Film a recursive view",
         {"CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
          "CREATE VIEW Film AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
          "SELECT n AS FilmNum, 'X' || n AS FilmName, 'M' AS Material, 100.0 AS Tooling, "
          "1.0 AS EndThick, 0.0 AS ThickSet, 0.0 AS TimeSet, 1.0 AS SensorAvg FROM r "
          "ORDER BY n DESC"},
         "its Film is a view, not a table"},
        {"Material a view",
         {"CREATE TABLE Film (" + FilmColumns + ")",
          "CREATE VIEW Material AS SELECT 'Gold' AS Material, 19.3 AS Density, 0.381 AS ZFactor"},
         "its Material is a view, not a table"},
        {"trigger on Film",
         {"CREATE TABLE Film (" + FilmColumns + ")",
          "CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
          "CREATE TRIGGER t AFTER UPDATE ON Film BEGIN SELECT RAISE(ABORT, '<a href=x>y</a>'); "
          "END"},
         "it has a trigger (t) on its Film table"},
        {"trigger on Material",
         {"CREATE TABLE Film (" + FilmColumns + ")",
          "CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
          "CREATE TRIGGER u BEFORE INSERT ON Material BEGIN DELETE FROM Film; END"},
         "it has a trigger (u) on its Material table"},
        {"WITHOUT ROWID",
         {"CREATE TABLE Film (" + FilmColumns + ", PRIMARY KEY (FilmName)) WITHOUT ROWID",
          "CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)"},
         "its Film table is a WITHOUT ROWID table"},
        {"no FilmNum",
         {"CREATE TABLE Film (FilmName TEXT, Material TEXT, Tooling REAL, EndThick REAL, "
          "ThickSet REAL, TimeSet REAL, SensorAvg REAL)",
          "CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
          "INSERT INTO Film (FilmName) VALUES ('AU1')"},
         "its Film table has no FilmNum column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the message count and the film list below from
        // carrying over.
        EditorFixture f;
        const QString path = f.dir.write(QStringLiteral("Monitor.mdb"), {});
        f.run(path, c.sql);
        // Taken after the setup statements, so the comparison at the end covers only what the
        // editor itself did to the file.
        const QByteArray before = f.bytes(path);

        // The recursive view has no end and sorts its rows, so reading even one film from it would
        // never return. The refusal therefore has to come from the schema, not from a query on
        // Film.
        f.editor.Form_Load();
        EXPECT_EQ(f.boxes.messages.size(), 1u) << qPrintable(f.boxes.texts().join(" // "));
        const QString text = f.boxes.texts().join(QStringLiteral(" // "));
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QLatin1String("It was not opened and has not been changed.")))
            << qPrintable(text);
        // The file without FilmNum does hold a film, AU1, so an empty list here shows that its
        // rows were not loaded.
        EXPECT_TRUE(f.view.names.isEmpty());
        // Unloading comes before the byte comparison so that a write made on the way out would be
        // caught as well.
        EXPECT_TRUE(f.editor.Form_QueryUnload());
        EXPECT_EQ(f.bytes(path), before);
    }
}

// In SQLite a declared column named rowid hides the built-in row number of that name. The insert
// leaves the column out, so all three films get its default of 1, and an update with "WHERE rowid
// = 1" would change every one of them.
TEST(HostileDatabase, AColumnNamedRowidDoesNotMakeOneEditChangeEveryFilm) {
    EditorFixture f;
    const QString path = f.dir.write(QStringLiteral("Monitor.mdb"), {});
    f.run(path, {"CREATE TABLE Film (rowid INTEGER DEFAULT 1, " + FilmColumns + ")",
                 QStringLiteral("CREATE TABLE Material (Material TEXT, Density REAL, ZFactor "
                                "REAL)"),
                 QStringLiteral("INSERT INTO Film (FilmNum, FilmName, Tooling) VALUES "
                                "(1, 'AU1', 98), (2, 'AU2', 97), (3, 'AU3', 96)")});
    f.editor.Form_Load();
    ASSERT_EQ(f.view.names, QStringList({"AU1", "AU2", "AU3"}));
    // Rows count from 0, so this is AU2.
    f.view.selectOnlyFilmRow(1);
    f.editor.lstDBFilms_Click();
    f.view.type(FilmEditorView::Tooling, QStringLiteral("50"));
    f.editor.chkSensAvg_Click(1, true);
    // Moving to another film and then unloading takes the edit through both steps that leave a
    // film, and only after them is the file read.
    f.view.selectOnlyFilmRow(0);
    f.editor.lstDBFilms_Click();
    EXPECT_TRUE(f.editor.Form_QueryUnload());
    // The name _rowid_ still reaches the real row number, which gives insertion order; rowid would
    // be 1 for all three. AU1 and AU3 must keep 98 and 96 and their NULL, while AU2 alone has 50
    // and the ticked sensor, stored as 2.
    EXPECT_EQ(f.table(path, QStringLiteral("SELECT FilmName, Tooling, SensorAvg FROM Film "
                                           "ORDER BY _rowid_")),
              QStringList({"AU1|98|NULL", "AU2|50|2", "AU3|96|NULL"}))
        << qPrintable(f.boxes.texts().join(" // "));
}

TEST(HostileDatabase, AStatementThatWouldNeverEndIsStopped) {
    ScratchDir dir;
    // The limit is static and outlives this connection, so it is put back before the expectations,
    // where a failure cannot leave later tests with 200 ms.
    FilmConnection::setStatementLimitMs(200);
    FilmConnection db(dir.path(QStringLiteral("x.mdb")));
    // The recursion has no stop condition and count(*) gives no row until it ends, so only the
    // limit can bring this call back.
    const auto q = db.run(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT "
                                         "n + 1 FROM r) SELECT count(*) FROM r"));
    FilmConnection::setStatementLimitMs(FilmConnection::DefaultStatementLimitMs);
    EXPECT_FALSE(q.has_value());
    // SQLite's own wording for an interrupted statement, which rules out a failure for another
    // reason, such as a syntax error.
    EXPECT_TRUE(db.error().contains(QLatin1String("interrupted"))) << qPrintable(db.error());
}

TEST(HostileDatabase, AFilmTheInstrumentCannotTakeIsNotWrittenAndNamed) {
    // SQLite column types convert where they can but do not reject, so a REAL column can hold text
    // or a blob, and 9e999 overflows to infinity. The density case moves film 1 to Al first, so
    // the bad material does not touch film 2, which uses Gold.
    const struct {
        const char* name;
        QString sql; // turns film 1 of the standard database into it ("; " between statements)
        // Control characters are expected as visible escapes, so a NUL in a name cannot cut the
        // message short.
        const char* said;
    } cases[] = {
        {"nan", "UPDATE Film SET Tooling = 'nan' WHERE FilmNum = 1",
         "its Tooling \"nan\" is not a number"},
        {"blob", "UPDATE Film SET EndThick = X'00FF' WHERE FilmNum = 1",
         "its EndThick is not a number"},
        {"infinite", "UPDATE Film SET ThickSet = 9e999 WHERE FilmNum = 1",
         "its ThickSet \"inf\" is not a number"},
        {"material density",
         "UPDATE Material SET Density = 'many' WHERE Material = 'Al'; UPDATE Film SET Material = "
         "'Al' WHERE FilmNum = 1",
         "its Density \"many\" is not a number"},
        {"NUL in the name", "UPDATE Film SET FilmName = 'A' || char(0) || 'U' WHERE FilmNum = 1",
         "Film Name for film #1 = A\\x00U."},
        {"bell in the name", "UPDATE Film SET FilmName = 'A' || char(7) WHERE FilmNum = 1",
         "Film Name for film #1 = A\\x07."},
        {"longer than 8", "UPDATE Film SET FilmName = 'ABCDEFGHIJ' WHERE FilmNum = 1",
         "Film Name for film #1 = ABCDEFGHIJ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferInstrument f;
        // The split is purely textual, so no statement may contain "; " inside a literal.
        f.run(f.standardDatabase(), c.sql.split(QStringLiteral("; ")));
        const QByteArray first = f.stored[1];
        f.transfer.cmdDownload_Click(1);
        EXPECT_EQ(f.stored[1], first);
        // One refused film must not hold up the others: film 2 has to be in the instrument with
        // its own values, its name filled up to 8 characters with underscores.
        EXPECT_EQ(f.stored[2], QByteArray("AU2_____ 19.300 97 0.381 2.000 0.000 0 1"));
        const QString said = f.boxes.texts().join(QStringLiteral(" // "));
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << qPrintable(said);
    }
}
