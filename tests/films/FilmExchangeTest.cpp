// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/transfer/FilmExchange.h"
#include "TransferFixture.h"
#include "films/transfer/FilmCsv.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks that film lists survive as CSV text and that the export and import menu handlers move
// films between databases. The FilmCsv tests call write and read directly. The others put a file
// path in boxes.files, since the handler takes its file name from there, then call the click
// handler and look at the message box, the database and what the host was told. Where an import
// must add nothing, the bytes of Monitor.mdb are taken beforehand and compared afterwards, so the
// snapshot has to follow all setup of the database.
TEST(FilmCsv, FieldsSurviveWritingAndReading) {
    const QList<QStringList> rows{
        {"FilmNum", "FilmName", "Material"}, {"1", "AL 2", "Gold"},
        {"", "a,b", "say \"hi\""},           {"3", "  pad ", "two\r\nlines"},
        {"4", "Ängström", "µ-Ta₂O₅"},
    };
    const QByteArray text = FilmCsv::write(rows);
    // Quotes go around a field with a comma, a quote, a line break or blanks at its ends, and a
    // quote inside is doubled. "AL 2" has a blank inside only and stays bare. The row with letters
    // beyond ASCII is left to the round trip below.
    EXPECT_TRUE(text.startsWith("FilmNum,FilmName,Material\r\n1,AL 2,Gold\r\n,\"a,b\",\"say "
                                "\"\"hi\"\"\"\r\n3,\"  pad \",\"two\r\nlines\"\r\n"));
    const FilmCsv::Table t = FilmCsv::read(text);
    EXPECT_EQ(t.error, QString());
    EXPECT_EQ(t.rows, rows);
    EXPECT_EQ(t.lines, (QList<int>{1, 2, 3, 4, 6}));

    // LF line ends, a byte order mark and empty lines read the same.
    const FilmCsv::Table lf = FilmCsv::read("\xEF\xBB\xBF"
                                            "a,b\n\n1,\"x\"\n");
    EXPECT_EQ(lf.rows, (QList<QStringList>{{"a", "b"}, {"1", "x"}}));
    EXPECT_EQ(lf.lines, (QList<int>{1, 3}));
}

TEST(FilmCsv, UnreadableTextIsAnError) {
    const struct {
        QByteArray text;
        const char* error;
        int line;
    } cases[] = {
        {"a,b\r\n1,\"open\r\n2,3\r\n", "a quote that is never closed", 2},
        {"a,b\r\n\"x\"y,2\r\n", "text after the closing quote of a field", 2},
        {"a,b\r\n\xFF\xFE,2\r\n", "the file is not UTF-8 text", 0},
    };
    for (const auto& c : cases) {
        const FilmCsv::Table t = FilmCsv::read(c.text);
        EXPECT_EQ(t.error, QString::fromLatin1(c.error));
        EXPECT_EQ(t.errorLine, c.line) << c.error;
    }
}

TEST(FilmExchange, ExportedFilmsImportIntoAnotherDatabaseAsTheyWere) {
    TransferFixture f;
    f.standardDatabase();
    // FilmNum is not given and Material and Tooling are NULL, so this film shows how missing
    // values are exported: as empty fields, Density and ZFactor included, because there is no
    // material to take them from. The doubled quote is SQL for a single one.
    f.run(f.monitor(), {QStringLiteral("INSERT INTO Film (FilmName, Material, Tooling) VALUES "
                                       "('O''N, 2', NULL, NULL)")});
    const QString csv = f.dir.path(QStringLiteral("films"));
    // The path has no extension; the export adds ".csv" to it, as the message and the name of the
    // file read below show.
    f.boxes.files = {csv};
    f.exchange.mnuFileExport_Click();
    EXPECT_EQ(f.boxes.texts(),
              QStringList{QStringLiteral("4 films were exported to \"%1.csv\".").arg(csv)});
    EXPECT_EQ(f.dir.read(QStringLiteral("films.csv")),
              QByteArray("FilmNum,FilmName,Material,Density,Tooling,ZFactor,EndThick,ThickSet,"
                         "TimeSet,SensorAvg\r\n"
                         "1,AU1,Gold,19.3,98,0.381,1.5,0.25,125,3\r\n"
                         "2,AU2,Gold,19.3,97,0.381,2,0,0,1\r\n"
                         "7,AL,Al,2.7,100,1.08,0.5,0,90,12\r\n"
                         ",\"O'N, 2\",,,,,1,0,0,1\r\n"));

    // Into a database with films up to number 40 and its own Gold of the same values.
    TransferFixture g;
    g.openDatabase({QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381)"),
                    QStringLiteral("INSERT INTO Film (FilmNum, FilmName) VALUES (40, 'X')")});
    g.boxes.files = {csv + QStringLiteral(".csv")};
    g.exchange.mnuFileImport_Click();
    EXPECT_EQ(g.boxes.texts(),
              QStringList{QStringLiteral("4 films were imported from \"%1.csv\".").arg(csv)});
    // The numbers in the file (1, 2, 7 and none) are not kept; the films continue after 40 in file
    // order. The empty Tooling of the last one comes back as NULL and not as the 100 that film X
    // got by default.
    EXPECT_EQ(g.filmsInFile(QStringLiteral("*")),
              (QStringList{"40|X|NULL|100|1|0|0|1", "41|AU1|Gold|98|1.5|0.25|125|3",
                           "42|AU2|Gold|97|2|0|0|1", "43|AL|Al|100|0.5|0|90|12",
                           "44|O'N, 2|NULL|NULL|1|0|0|1"}));
    // Gold is in both databases with the same density and Z-factor, so the existing row is used
    // again and just Al is added.
    EXPECT_EQ(g.table(g.monitor(), QStringLiteral("SELECT * FROM Material")),
              (QStringList{"Gold|19.3|0.381", "Al|2.7|1.08"}));
    EXPECT_EQ(g.host.shown, QStringList{"reload"}); // the window shows what came in
}

// One of each: the counts agree with their words.
TEST(FilmExchange, CountsOfOneAreSingular) {
    TransferFixture f;
    f.openDatabase({QStringLiteral("INSERT INTO Film (FilmNum, FilmName) VALUES (1, 'ONE')")});
    // This path ends in ".csv" already, and the message must show it without a second extension.
    const QString out = f.dir.path(QStringLiteral("one.csv"));
    f.boxes.files = {out};
    f.exchange.mnuFileExport_Click();
    const QString in = f.dir.write(QStringLiteral("in.csv"), "FilmName\r\nNEW\r\nONE\r\n");
    f.boxes.files = {in};
    f.exchange.mnuFileImport_Click();
    EXPECT_EQ(f.boxes.texts(),
              (QStringList{QStringLiteral("1 film was exported to \"%1\".").arg(out),
                           QStringLiteral("1 film was imported from \"%1\".\n\n1 row was "
                                          "refused:\nLine 3: a film named \"ONE\" exists already")
                               .arg(in)}));
}

TEST(FilmExchange, ImportReportsTheRowsItRefusedAndWhy) {
    TransferFixture f;
    f.standardDatabase();
    // With 98 taken, a single number is left below the limit: the first film accepted gets 99 and
    // the four after it get NULL.
    f.run(f.monitor(), {QStringLiteral("UPDATE Film SET FilmNum = 98 WHERE FilmName = 'AL'")});
    const QString csv = f.dir.write(QStringLiteral("in.csv"),
                                    "filmname,Tooling,Material,Density,ZFactor,Colour\r\n"
                                    "NEW1,90,Silver,10.5,0.529,red\r\n" // a new material is made
                                    "AU1,90,,,\r\n"                     // the name exists
                                    "TOOLONGNAME,90\r\n"                // more than 8 characters
                                    "NewFilm3,90\r\n"                   // reserved
                                    "A!B,90\r\n"                        // cannot travel
                                    "NEW2,ninety\r\n"                   // no number
                                    "NEW3,90,Gold,19.4\r\n"        // Gold has other values here
                                    ",90\r\n"                      // no name
                                    "NEW4,90,,2.7,1.08,,extra\r\n" // too many fields
                                    "NEW5,,,2.7,1.08\r\n"  // the material of those values: Al
                                    "NEW6,,,5,5\r\n"       // none of those values: a UnitMat
                                    "NEW1,1\r\n"           // added by this import already
                                    "NEW7,80,Gold\r\n"     // Gold as it is here
                                    "NEW8,80,Copper\r\n"); // new, of no values: 1 and 1
    f.boxes.files = {csv};
    f.exchange.mnuFileImport_Click();
    // ASSERT ends the test here when there is no message; the checks below would otherwise index
    // an empty list.
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Import Films"));
    EXPECT_EQ(f.boxes.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(
        f.boxes.messages[0].text,
        QStringLiteral("5 films were imported from \"%1\".\n\n9 rows were refused:\n").arg(csv) +
            "Line 3: a film named \"AU1\" exists already\n"
            "Line 4: the film name \"TOOLONGNAME\" is longer than 8 characters\n"
            "Line 5: UnitFilm and NewFilm cannot be used for film names\n"
            "Line 6: the film name \"A!B\" contains \"!\", which cannot be sent to the "
            "instrument\n"
            "Line 7: Tooling \"ninety\" is not a number\n"
            "Line 8: the material Gold has density 19.3 and Z-factor 0.381 here\n"
            "Line 9: it has no film name\n"
            "Line 10: it has 7 fields, the header 6\n"
            "Line 13: a film named \"NEW1\" exists already");
    // Numbered after the last FilmNum, and none beyond 99.
    // A field the header lacks takes the column's default (EndThick), an empty one no value.
    EXPECT_EQ(
        f.filmsInFile(QStringLiteral("FilmNum, FilmName, Material, Tooling, EndThick")).mid(3),
        (QStringList{"99|NEW1|Silver|90|1", "NULL|NEW5|Al|NULL|1", "NULL|NEW6|UnitMat1|NULL|1",
                     "NULL|NEW7|Gold|80|1", "NULL|NEW8|Copper|80|1"}));
    // Gold and Al are reused unchanged. Silver, UnitMat1 and Copper come from accepted rows, while
    // the refused rows leave no material behind.
    EXPECT_EQ(f.table(f.monitor(), QStringLiteral("SELECT * FROM Material")),
              (QStringList{"Gold|19.3|0.381", "Al|2.7|1.08", "Silver|10.5|0.529", "UnitMat1|5|5",
                           "Copper|1|1"}));
}

TEST(FilmExchange, AFileThatCannotBeImportedChangesNothing) {
    const struct {
        QByteArray text;
        const char* message;
    } cases[] = {
        {"Name,Tooling\r\nA,1\r\n", "its first line must be a header row naming the fields, "
                                    "FilmName among them."},
        {"FilmName\r\n\"A\r\n", "a quote that is never closed (line 2)."},
        {"FilmName\r\nA\xE9\r\n", "the file is not UTF-8 text (line 0)."},
    };
    for (const auto& c : cases) {
        TransferFixture f;
        f.standardDatabase();
        // Taken after the setup and before the click. Comparing the bytes of the file also catches
        // changes that a look at the film rows would not show.
        const QByteArray before = f.bytes(f.monitor());
        f.boxes.files = {f.dir.write(QStringLiteral("in.csv"), c.text)};
        f.exchange.mnuFileImport_Click();
        ASSERT_EQ(f.boxes.messages.size(), 1u);
        EXPECT_TRUE(f.boxes.messages[0].text.startsWith(QStringLiteral("Nothing was imported")));
        EXPECT_TRUE(f.boxes.messages[0].text.endsWith(QLatin1String(c.message)))
            << qPrintable(f.boxes.messages[0].text);
        EXPECT_EQ(f.bytes(f.monitor()), before);
    }
}

TEST(FilmExchange, ADatabaseFailureUndoesTheWholeImport) {
    TransferFixture f;
    // A constraint of the file refuses one of the rows.
    f.run(f.dir.write(QStringLiteral("Monitor.mdb"), {}),
          {QStringLiteral("CREATE TABLE Film (FilmNum SMALLINT, FilmName TEXT CHECK (FilmName "
                          "<> 'BAD'), Material TEXT, Tooling REAL, EndThick REAL, ThickSet REAL, "
                          "TimeSet REAL, SensorAvg REAL)"),
           QStringLiteral("CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)"),
           QStringLiteral("INSERT INTO Film (FilmNum, FilmName) VALUES (1, 'AU1'), (2, 'AU2'), "
                          "(7, 'AL')")});
    // Opened once before, as the program leaves a file: with the indexes of its lookups.
    ASSERT_TRUE(FilmStore().open(f.monitor()));
    // The snapshot has to come after the store has opened the file once, because that adds the
    // indexes; taken earlier, it would differ even if the import were undone completely.
    const QByteArray before = f.bytes(f.monitor());
    // GOOD and its new material Copper come before the row that the CHECK constraint refuses, so
    // there is something to undo. LATER would be acceptable by itself and must not remain either.
    f.boxes.files = {f.dir.write(QStringLiteral("in.csv"),
                                 "FilmName,Material\r\nGOOD,Copper\r\nBAD\r\nLATER\r\n")};
    f.exchange.mnuFileImport_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.startsWith(QStringLiteral("Film database error: ")));
    EXPECT_TRUE(f.boxes.messages[0].text.endsWith(QStringLiteral("\nNo film was imported.")));
    EXPECT_EQ(f.bytes(f.monitor()), before);
    // Nothing came in, so the window is not told to reload.
    EXPECT_TRUE(f.host.shown.isEmpty());
}

TEST(FilmExchange, CellsASpreadsheetWouldRunAreQuotedAndEveryTextComesBack) {
    const struct {
        const char* cell;
        // Expected text without the line end. A single quote is put before a cell that starts like
        // a formula, and reading takes it off again. "'=x" needs a second one, or it would come
        // back as "=x"; "'abc" cannot be mistaken for a guarded cell and stays as it is.
        const char* written;
    } cases[] = {
        {"=cmd|'/c x'!A1", "'=cmd|'/c x'!A1"},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"'=x", "''=x"},  // a quote of its own survives the round trip
        {"-1.5", "-1.5"}, // numbers are numbers
        {"'abc", "'abc"}, // nothing to guard
        {"Gold", "Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const QByteArray out = FilmCsv::write({{QString::fromUtf8(c.cell)}});
        EXPECT_EQ(out, QByteArray(c.written) + "\r\n");
        EXPECT_EQ(FilmCsv::read(out).rows, QList<QStringList>{{QString::fromUtf8(c.cell)}});
    }
}

TEST(FilmExchange, AnImportTooLargeOrCancelledAddsNothing) {
    TransferFixture f;
    f.standardDatabase();
    const QByteArray before = f.bytes(f.monitor());
    // The header and each row are 10 bytes long, so the loop ends at 4194310 bytes, the first size
    // above the limit of 4194304.
    QByteArray big = "FilmName\r\n";
    while (big.size() <= FilmExchange::MaxImportBytes) big += "ABCDEFGH\r\n";
    f.boxes.files = {f.dir.write(QStringLiteral("big.csv"), big)};
    f.exchange.mnuFileImport_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.contains(QLatin1String("is larger than 4194304 bytes")))
        << qPrintable(f.boxes.messages[0].text);

    struct CancelAt : NotedProgress {
        // Answers no until the first percentage has been noted, so that the import is under way
        // when it is cancelled.
        bool cancelled() const override { return !percents.isEmpty(); }
    };
    QByteArray many = "FilmName\r\n";
    // The names F0 to F999 are all different and short enough, so no row would be refused: it is
    // the cancelling that keeps them out.
    for (int k = 0; k < 1000; ++k) many += "F" + QByteArray::number(k) + "\r\n";
    CancelAt progress;
    // A host and an exchange of their own are needed to bring in the cancelling progress; store,
    // boxes and pump are still those of the fixture, so the same database is at stake.
    FakeTransferHost host{f.store, f.boxes, progress, f.pump, f.folder()};
    FilmExchange exchange{f.store, f.boxes, host};
    f.boxes.messages.clear();
    f.boxes.files = {f.dir.write(QStringLiteral("many.csv"), many)};
    exchange.mnuFileImport_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.startsWith(QStringLiteral("The import was cancelled")));
    EXPECT_EQ(progress.calls, (QStringList{"show Importing Films", "hide"}));
    EXPECT_TRUE(host.shown.isEmpty());
    // The snapshot from the start of the test still holds, which covers the file that was too
    // large as well as the cancelled one.
    EXPECT_EQ(f.bytes(f.monitor()), before);
}
