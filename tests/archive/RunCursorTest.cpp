// SPDX-License-Identifier: GPL-3.0-or-later
// What each destination has been sent: an older file brought forward, and the unsent part of
// the runs handed out oldest first, in batches, until the cursor has passed all of it.
#include "ArchiveFixture.h"
#include "ScratchDir.h"
#include "archive/core/RunStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Checks the position up to which each destination has been sent the archive, on a file of the
// first schema and on newly recorded runs. recordRun fills a store, and drain plays the sender: it
// asks nextUnsent for a batch, moves the destination's cursor to that batch's next and repeats
// until nothing is left. The tests then compare the collected batches with what was recorded.
// Cursors live in the store by destination name, so a second drain for the same name sees only
// what has come since.
const QString Lab = QStringLiteral("lab");

// A run of `readings` readings and the events at readings 2 and 13, ended unless `open`.
qint64 recordRun(RunStore& store, int readings, bool open = false) {
    // Not const: beginRun fills in the id that is returned below.
    RunInfo run = madeUpRun();
    EXPECT_EQ(store.beginRun(run), QString());
    for (qint64 n = 0; n < readings; ++n) {
        store.appendReading(madeUpReading(n));
        // The time is the reading's number divided by 4, so the events are at 0.5 and 3.25. A run
        // of 4 readings gets the first only.
        if (n == 2 || n == 13) store.addEvent({double(n) / 4, QStringLiteral("note"), {}});
    }
    // Commits what is waiting; for a run left open no endRun follows here to do it.
    EXPECT_EQ(store.flush(), QString());
    if (!open) {
        EXPECT_EQ(store.endRun(RunEndReason::Stop, run.started.addSecs(60)), QString());
    }
    return run.id;
}

// Takes every batch for `destination` as a sender would, advancing after each.
std::vector<RunStore::Unsent> drain(RunStore& store, const QString& destination, int batch) {
    std::vector<RunStore::Unsent> out;
    // Bounds the loop: a cursor that did not move would give 100 batches and a failed count, not a
    // test that hangs.
    for (int guard = 0; guard < 100; ++guard) {
        QString error;
        auto u = store.nextUnsent(destination, batch, &error);
        EXPECT_EQ(error, QString());
        // No batch means that all has been sent; a failure is told apart by the error text checked
        // above.
        if (!u) break;
        EXPECT_EQ(store.advanceCursor(destination, u->next), QString());
        out.push_back(*u);
    }
    return out;
}

} // namespace

TEST(RunCursor, AVersionOneFileIsBroughtForwardWithItsRunsUnsent) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    {
        // The first schema as it was released, with one run of three readings.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        d.setDatabaseName(path);
        ASSERT_TRUE(d.open());
        for (const char* sql :
             {"CREATE TABLE runs (id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,"
              " started TEXT NOT NULL, ended TEXT, end_reason TEXT,"
              " instrument_version TEXT NOT NULL DEFAULT '', link_text TEXT NOT NULL DEFAULT '',"
              " sensor_count INTEGER NOT NULL DEFAULT 0, film_number INTEGER,"
              " film_name TEXT NOT NULL DEFAULT '', material TEXT NOT NULL DEFAULT '',"
              " density REAL, tooling REAL, z_factor REAL, final_thickness REAL,"
              " thickness_setpoint REAL, time_setpoint REAL, sensor_set INTEGER,"
              " system_params TEXT, program_version TEXT NOT NULL DEFAULT '',"
              " host TEXT NOT NULL DEFAULT '', operator TEXT NOT NULL DEFAULT '',"
              " notes TEXT NOT NULL DEFAULT '', final_avg_thickness REAL,"
              " duration REAL NOT NULL DEFAULT 0, source TEXT)",
              "CREATE INDEX runs_started ON runs(started, film_name)",
              "CREATE TABLE readings (run INTEGER NOT NULL, n INTEGER NOT NULL, t, avg_rate,"
              " avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3, r4, h4, f4, r5, h5, f5, r6, h6,"
              " f6, current INTEGER, PRIMARY KEY (run, n)) WITHOUT ROWID",
              "CREATE TABLE events (id INTEGER PRIMARY KEY, run INTEGER NOT NULL,"
              " t REAL NOT NULL, kind TEXT NOT NULL, text TEXT NOT NULL DEFAULT '')",
              "CREATE INDEX events_run ON events(run, t)",
              "INSERT INTO runs (id, uuid, started, ended, end_reason, duration) VALUES"
              " (7, '0b7c1f4e-2d3a-4c5b-9e8f-1a2b3c4d5e6f', '2026-03-14T11:00:00.250Z',"
              " '2026-03-14T11:00:01.000Z', 'stop', 0.75)",
              "INSERT INTO readings (run, n, t, avg_rate) VALUES (7, 0, 0, 2500),"
              " (7, 1, 250, 2510), (7, 2, 500, 2520)",
              "PRAGMA application_id=1416450680", "PRAGMA user_version=1"})
            ASSERT_TRUE(QSqlQuery(d).exec(QString::fromLatin1(sql))) << sql;
    }
    // Done after the block, since Qt wants no QSqlDatabase or QSqlQuery of a connection left when
    // it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    RunStore reader;
    // Reading alone does not bring the file forward: it is refused with its schema number. Opening
    // it for writing below does, after which the same reader accepts it.
    EXPECT_TRUE(reader.open(path, RunStore::Access::Read).contains(QLatin1String("old schema 1")));
    RunStore store;
    ASSERT_EQ(store.open(path, RunStore::Access::Write), QString());
    // The old file has no cursors, so all three readings of run 7 count as unsent.
    EXPECT_EQ(store.unsentReadings(Lab), 3);
    const auto batches = drain(store, Lab, 100);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].run.uuid, QStringLiteral("0b7c1f4e-2d3a-4c5b-9e8f-1a2b3c4d5e6f"));
    ASSERT_EQ(batches[0].readings.size(), 3u);
    // Rates are stored as whole thousandths: 2520 in the file reads back as 2.52.
    EXPECT_DOUBLE_EQ(batches[0].readings[2].second.avgRate, 2.52);
    // The run has ended and this batch holds its last reading, so the run's row goes with it.
    EXPECT_TRUE(batches[0].runRow);
    store.close();
    EXPECT_EQ(reader.open(path, RunStore::Access::Read), QString());
}

TEST(RunCursor, RunsGoOldestFirstInBatchesAndTheRowOfAnEndedRunLast) {
    ScratchDir dir;
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Record),
              QString());
    const qint64 first = recordRun(store, 25);
    const qint64 second = recordRun(store, 4, true); // still recording

    const auto batches = drain(store, Lab, 10);
    // 25 readings in batches of 10 make 10, 10 and 5. Both events go with the first batch,
    // although the second was noted at reading 13, because events are not held back for their
    // reading. The row comes with the last batch of the ended run and not at all for the open one.
    struct Expected {
        qint64 run, firstN, lastN;
        size_t events;
        bool runRow;
    } expected[] = {{first, 0, 9, 2, false},
                    {first, 10, 19, 0, false},
                    {first, 20, 24, 0, true},
                    {second, 0, 3, 1, false}};
    // Has to stop the test on a mismatch, as the loop indexes both lists with i.
    ASSERT_EQ(batches.size(), std::size(expected));
    for (size_t i = 0; i < batches.size(); ++i) {
        const auto& b = batches[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.run.id, expected[i].run);
        ASSERT_FALSE(b.readings.empty());
        EXPECT_EQ(b.readings.front().first, expected[i].firstN);
        EXPECT_EQ(b.readings.back().first, expected[i].lastN);
        EXPECT_EQ(b.readings.back().second, madeUpReading(expected[i].lastN));
        EXPECT_EQ(b.events.size(), expected[i].events);
        EXPECT_EQ(b.runRow, expected[i].runRow);
        // Within a run a batch starts exactly where the one before ended, so nothing is skipped or
        // sent twice.
        if (i > 0 && b.run.id == batches[i - 1].run.id) {
            EXPECT_EQ(b.cursor, batches[i - 1].next);
        }
    }
    EXPECT_EQ(store.unsentReadings(Lab), 0);

    // The open run's next commit and its end are what is left; another destination has
    // its own cursor and gets everything.
    for (qint64 n = 4; n < 6; ++n) store.appendReading(madeUpReading(n));
    // No flush before it: endRun commits the two waiting readings itself, so they and the run's
    // row arrive as one batch.
    ASSERT_EQ(store.endRun(RunEndReason::Stop, QDateTime::currentDateTimeUtc()), QString());
    const auto rest = drain(store, Lab, 10);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].readings.front().first, 4);
    EXPECT_TRUE(rest[0].runRow);
    EXPECT_EQ(rest[0].run.endReason, QStringLiteral("stop"));
    // 25 readings of the first run and 6 of the second.
    EXPECT_EQ(store.unsentReadings(QStringLiteral("broker")), 31);
    // A batch never spans two runs here: 31 readings would fit into one of 100, yet each run has
    // its own.
    EXPECT_EQ(drain(store, QStringLiteral("broker"), 100).size(), 2u);

    // A cursor never goes back: a late answer to an older batch changes nothing.
    ASSERT_EQ(store.advanceCursor(Lab, batches[0].next), QString());
    EXPECT_FALSE(store.nextUnsent(Lab, 10).has_value());
    // A deleted run takes its cursors with it.
    ASSERT_EQ(store.deleteRuns({first, second}), QString());
    // SQLite can give a new row the id of a deleted one when the key is a plain INTEGER PRIMARY
    // KEY, so a cursor left behind could hide this run's reading.
    recordRun(store, 1);
    EXPECT_EQ(drain(store, Lab, 10).size(), 1u);
}
