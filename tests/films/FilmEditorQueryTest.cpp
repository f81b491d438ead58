// SPDX-License-Identifier: GPL-3.0-or-later
// What the film editor asks of its file for one step: the list read once with number and name
// only, the film shown fetched by its key, a rename one UPDATE of its row, lookups by index.
#include "EditorFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

const QString FetchByKey =
    QStringLiteral("SELECT rowid, * FROM Film WHERE rowid = ? ORDER BY rowid");

// The statements on the Film table while it lives, in order.
struct FilmStatements {
    QStringList seen;
    FilmStatements() {
        FilmConnection::setStatementHook([this](const QString& sql) {
            if (sql.contains(QLatin1String(" Film ")) || sql.endsWith(QLatin1String(" Film")))
                seen << sql;
        });
    }
    ~FilmStatements() { FilmConnection::setStatementHook({}); }
    QStringList take() { return std::exchange(seen, {}); }
};

} // namespace

TEST(FilmEditorQueries, OpenReadsNumberAndNameOnceAndAClickFetchesOneFilmByItsKey) {
    EditorFixture f;
    f.standardDatabase();
    FilmStatements sql;
    f.editor.Form_Load();
    QStringList reads = sql.take().filter(QLatin1String("SELECT"));
    EXPECT_EQ(reads, (QStringList{"SELECT rowid, FilmNum, FilmName FROM Film ORDER BY rowid",
                                  FetchByKey}));
    EXPECT_EQ(f.view.names, (QStringList{"AU1", "AU2", "AL"}));
    EXPECT_EQ(f.box(FilmEditorView::Name), QStringLiteral("AU1"));

    f.view.click(2);
    f.editor.lstDBFilms_Click();
    EXPECT_EQ(sql.take(), QStringList{FetchByKey});
    EXPECT_EQ(f.box(FilmEditorView::Tooling), QStringLiteral("100"));
    EXPECT_EQ(f.box(FilmEditorView::Name), QStringLiteral("AL"));
}

// Two films of one name are two rows: a click shows the row clicked.
TEST(FilmEditorQueries, AClickOnAFilmOfASharedNameShowsThatRow) {
    EditorFixture f;
    f.makeDatabase(QStringLiteral("Monitor.mdb"),
                   {"INSERT INTO Film VALUES (1, 'TWIN', NULL, 90, 1, 0, 0, 1), "
                    "(2, 'TWIN', NULL, 80, 1, 0, 0, 1)"});
    f.editor.Form_Load();
    f.view.click(1);
    f.editor.lstDBFilms_Click();
    EXPECT_EQ(f.box(FilmEditorView::Tooling), QStringLiteral("80"));
}

TEST(FilmEditorQueries, ARenameUpdatesTheOneRowAndTheOneListItem) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    f.view.click(1);
    f.editor.lstDBFilms_Click();
    int resets = 0;
    QObject::connect(&f.editor.filmList(), &QAbstractItemModel::modelReset,
                     [&resets] { ++resets; });
    FilmStatements sql;
    f.view.type(FilmEditorView::Name, QStringLiteral("GOLD 2"));
    f.editor.EditFilmName();
    EXPECT_EQ(sql.take(),
              (QStringList{"UPDATE Film SET FilmName = ? WHERE rowid = ?", FetchByKey}));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(f.view.names, (QStringList{"AU1", "GOLD 2", "AL"}));
    EXPECT_EQ(f.box(FilmEditorView::Name), QStringLiteral("GOLD 2"));
    EXPECT_EQ(f.filmsInFile(), (QStringList{"1|AU1", "2|GOLD 2", "7|AL"}));
}

// A file made before the indexes gets them when it is opened, and the editor's lookups by name
// and number use them.
TEST(FilmEditorQueries, OpeningAFileAddsTheIndexesOfTheLookups) {
    EditorFixture f;
    f.standardDatabase();
    EXPECT_EQ(f.table(f.monitor(), "SELECT name FROM sqlite_schema WHERE type = 'index'"),
              QStringList());
    f.editor.Form_Load();
    EXPECT_EQ(f.table(f.monitor(), "SELECT tbl_name || '.' || name FROM sqlite_schema WHERE type "
                                   "= 'index' ORDER BY name"),
              (QStringList{"Film.FilmByName", "Film.FilmByNumber", "Material.MaterialByName"}));
    const std::pair<const char*, const char*> lookups[] = {
        {"SELECT 1 FROM Film WHERE FilmName = ? LIMIT 1", "FilmByName"},
        {"SELECT rowid FROM Film WHERE FilmNum = ? ORDER BY rowid LIMIT 1", "FilmByNumber"},
        {"SELECT rowid, * FROM Material WHERE Material = ? ORDER BY rowid", "MaterialByName"},
    };
    for (const auto& [lookup, index] : lookups) {
        const QString plan =
            f.table(f.monitor(), QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(lookup),
                    {QStringLiteral("x")})
                .join(QLatin1Char(' '));
        EXPECT_TRUE(plan.contains(QLatin1String(index))) << lookup << ": " << plan.toStdString();
    }
    // Opened again, the file is not written.
    const QByteArray before = f.bytes(f.monitor());
    f.editor.Form_QueryUnload();
    f.editor.Form_Load();
    EXPECT_EQ(f.bytes(f.monitor()), before);
}
