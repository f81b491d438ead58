// SPDX-License-Identifier: GPL-3.0-or-later
// The run archive's file: what it accepts, what it refuses, and a run written and read back.
#include "archive/core/RunStore.h"
#include "ArchiveFixture.h"
#include "ScratchDir.h"
#include "archive/core/ArchiveValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Reads one value with a connection of its own, as another program would.
QVariant peek(const QString& path, const QString& sql) {
    // Stays invalid when the file does not open or the query gives no row; toInt() then returns 0
    // and toString() an empty text, so the caller's comparison fails.
    QVariant v;
    {
        QSqlDatabase d =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        d.setDatabaseName(path);
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(sql) && q.next()) v = q.value(0);
        }
    }
    // Outside the block, because d and q must be gone before Qt removes their connection.
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return v;
}

// Creates the file if there is none and otherwise changes the one that is there, as for the newer
// schema below. It returns void because ASSERT_TRUE leaves by a plain return, which ends this
// helper but not the calling test.
void makeSqlite(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase d =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        d.setDatabaseName(path);
        ASSERT_TRUE(d.open());
        for (const QString& s : statements) ASSERT_TRUE(QSqlQuery(d).exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

} // namespace

TEST(RunStore, ARunWrittenReadsBackEqual) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    RunInfo expected = madeUpRun();
    std::vector<ReadingRow> rows;
    std::vector<RunEvent> events{
        {0.5, eventKindText(EventKind::ShutterOpen), {}},
        {3.25, eventKindText(EventKind::Note), QStringLiteral("tab\there")}};
    {
        RunStore store;
        ASSERT_EQ(store.open(path, RunStore::Access::Record), QString());
        ASSERT_EQ(store.beginRun(expected), QString());
        // beginRun has written the new uuid into the caller's run: 32 digits and 4 hyphens,
        // without braces.
        EXPECT_EQ(expected.uuid.size(), 36);
        for (qint64 n = 0; n < 40; ++n) {
            // Sensors 5 and 6 are not read, and one reading has more decimals than the log.
            ReadingRow r = madeUpReading(n, 4);
            if (n == 7) r.freq[1] = 5812345.678912;
            // A missing value has to come back as missing, not as 0; the comparison of all rows
            // below covers it.
            if (n == 8) r.avgThick.reset();
            rows.push_back(r);
            store.appendReading(r);
            if (n == 2) store.addEvent(events[0]);
            if (n == 13) store.addEvent(events[1]);
            // The time is handed in, here 0 to 9.75 in quarter steps, so commits can fall due
            // during the run without any waiting.
            EXPECT_EQ(store.flushIfDue(double(n) * 0.25), QString());
        }
        ASSERT_EQ(store.endRun(RunEndReason::Stop, expected.started.addSecs(10)), QString());
    }
    // Opened after the recording store is gone, so all that is compared comes from the file.
    RunStore reader;
    ASSERT_EQ(reader.open(path, RunStore::Access::Read), QString());
    const auto runs = reader.runs({});
    ASSERT_EQ(runs.size(), 1u);
    expected.ended = expected.started.addSecs(10);
    expected.endReason = QStringLiteral("stop");
    // Duration and final thickness are those of the last reading, not worked out from the end time
    // given to endRun.
    expected.duration = rows.back().elapsed;
    expected.finalAvgThick = rows.back().avgThick;
    EXPECT_TRUE(runs[0] == expected);
    EXPECT_EQ(archive::isoText(runs[0].started), QStringLiteral("2026-03-14T11:00:00.250Z"));
    EXPECT_EQ(runs[0].sys->values, expected.sys->values);
    EXPECT_EQ(reader.readings(expected.id), rows);
    EXPECT_EQ(reader.events(expected.id), events);
}

TEST(RunStore, ANewFileIsAVersionedWalArchive) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    {
        RunStore store;
        ASSERT_EQ(store.open(path, RunStore::Access::Write), QString());
    }
    EXPECT_EQ(peek(path, QStringLiteral("PRAGMA user_version")).toInt(), RunStore::SchemaVersion);
    EXPECT_EQ(peek(path, QStringLiteral("PRAGMA application_id")).toInt(), RunStore::ApplicationId);
    // WAL mode is kept in the file itself, so a connection that never asked for it sees it too.
    EXPECT_EQ(peek(path, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Opened again, it is taken as it is.
    RunStore again;
    EXPECT_EQ(again.open(path, RunStore::Access::Read), QString());
    EXPECT_EQ(again.runCount(), 0);
}

TEST(RunStore, WhatIsNoArchiveIsRefusedAndLeftAsItWas) {
    ScratchDir dir;
    const QString text = dir.write(QStringLiteral("notes.txt"), "Start:   Date: 3/14/26\r\n");
    const QString films = dir.path(QStringLiteral("Monitor.mdb"));
    // A sound SQLite database, but with another program's table: being SQLite is not enough to be
    // accepted.
    makeSqlite(films, {QStringLiteral("CREATE TABLE Films (FilmNum INTEGER, FilmName TEXT)")});
    const QString newer = dir.path(QStringLiteral("newer.sqlite"));
    {
        RunStore s;
        ASSERT_EQ(s.open(newer, RunStore::Access::Write), QString());
    }
    // The store made this file itself, so the schema number, one too high, is all that is wrong
    // with it.
    makeSqlite(newer, {QStringLiteral("PRAGMA user_version=%1").arg(RunStore::SchemaVersion + 1)});
    const QString fifo = dir.path(QStringLiteral("fifo"));
    // Opening a FIFO to read normally blocks until something writes to it, so the store has to
    // look at the kind of file first or this test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString empty = dir.write(QStringLiteral("empty.sqlite"), "");

    struct Case {
        QString path;
        RunStore::Access access;
        // A part of the expected message. The newer file's text has the number 4 written out while
        // the file gets SchemaVersion + 1, so both change together when the schema does.
        const char* says;
    } cases[] = {
        {text, RunStore::Access::Record, "is not a run archive."},
        {films, RunStore::Access::Write, "is not a run archive."},
        {newer, RunStore::Access::Record, "was made by a newer program (schema 4"},
        {fifo, RunStore::Access::Read, "is not a run archive: it is no regular file."},
        {dir.path(QString()), RunStore::Access::Write, "it is no regular file."},
        {empty, RunStore::Access::Read, "is an empty file, not a run archive."},
        {dir.path(QStringLiteral("missing.sqlite")), RunStore::Access::Read,
         "There is no run archive"},
    };
    for (const Case& c : cases) {
        QFile f(c.path);
        // Only regular files are read, as the FIFO would block here too. For the others the
        // content counts as empty.
        const QByteArray before =
            QFileInfo(c.path).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        RunStore store;
        const QString message = store.open(c.path, c.access);
        EXPECT_TRUE(message.contains(QLatin1String(c.says))) << message.toStdString();
        EXPECT_FALSE(store.isOpen());
        if (QFileInfo(c.path).isFile() && f.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(f.readAll(), before) << c.path.toStdString();
        }
    }
    // Opening for reading must not create the file, which SQLite does by default for a missing
    // one.
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("missing.sqlite"))));
}

TEST(RunStore, ListAndSearchFindRunsBySortAndFilter) {
    ScratchDir dir;
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Write),
              QString());
    const struct {
        const char* film;
        const char* material;
        int day;
        const char* notes;
        double thick;
    } made[] = {{"ALU_1   ", "Aluminum", 10, "chamber 2, 50%_done", 1.2},
                {"GOLD    ", "Gold", 11, "reference", 0.4},
                {"alu_1   ", "aluminum", 12, "", 2.5},
                {"SiO2    ", "Silicon dioxide", 13, "50 percent", 0.9}};
    for (const auto& m : made) {
        RunInfo r = madeUpRun(QString::fromLatin1(m.film), QString::fromLatin1(m.material));
        r.started = QDateTime(QDate(2026, 3, m.day), QTime(8, 0), Qt::UTC);
        r.notes = QString::fromUtf8(m.notes);
        ASSERT_EQ(store.importBegin(r), QString());
        // The thickness given here is the final average that the sort by final_avg_thickness uses
        // further down.
        ASSERT_EQ(store.importEnd(r.started.addSecs(60), 60, m.thick, 6), QString());
    }
    // Joins the names in the order found, so one comparison checks which runs match, how many and
    // how they are sorted. The padding of the names is trimmed.
    auto films = [&](const RunFilter& f) {
        QStringList out;
        for (const RunInfo& r : store.runs(f)) out << r.film.FilmName.trimmed();
        return out.join(u',').toStdString();
    };
    RunFilter f;
    EXPECT_EQ(films(f), "SiO2,alu_1,GOLD,ALU_1"); // newest first
    // Matches without regard to case or trailing blanks, so it finds both "ALU_1   " and "alu_1
    // ".
    f.film = QStringLiteral("Alu_1");
    EXPECT_EQ(films(f), "alu_1,ALU_1");
    f = {};
    f.material = QStringLiteral("ALUMINUM");
    // Leaves out the aluminum run of the 10th and keeps that of the 12th.
    f.since = QDateTime(QDate(2026, 3, 11), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(films(f), "alu_1");
    f = {};
    // As wildcards they would also match "50 percent" in the notes of SiO2.
    f.text = QStringLiteral("50%_"); // % and _ are the text's own, no wildcards
    EXPECT_EQ(films(f), "ALU_1");
    // ALU_1's notes have both words in the other order; SiO2 has the 50 but no chamber.
    f.text = QStringLiteral("50 chamber"); // every word, anywhere
    EXPECT_EQ(films(f), "ALU_1");
    f = {};
    // The limit is inclusive: GOLD started at exactly this time and is still found. By thickness,
    // 0.4 then comes before 1.2.
    f.until = QDateTime(QDate(2026, 3, 11), QTime(8, 0), Qt::UTC);
    f.sortColumn = QStringLiteral("final_avg_thickness");
    f.descending = false;
    EXPECT_EQ(films(f), "GOLD,ALU_1");
    // The time limit and the ascending order still hold, so the two runs come oldest first.
    f.sortColumn = QStringLiteral("started; DROP TABLE runs"); // not a column: by start
    EXPECT_EQ(films(f), "ALU_1,GOLD");
    EXPECT_EQ(store.runCount(), 4);

    // Newest first, GOLD of the 11th is third, after the 13th and the 12th.
    const qint64 gold = store.runs({})[2].id;
    EXPECT_EQ(store.setOperatorAndNotes(gold, QStringLiteral("B"), QStringLiteral("kept")),
              QString());
    EXPECT_EQ(store.run(gold)->notes, QStringLiteral("kept"));
    // An id that no run has gives a message, although an UPDATE that matches no row is no error in
    // SQL.
    EXPECT_NE(store.setOperatorAndNotes(9999, QStringLiteral("B"), QString()), QString());
    EXPECT_EQ(store.deleteRuns({gold}), QString());
    EXPECT_FALSE(store.run(gold));
    EXPECT_EQ(store.runCount(), 3);
}

TEST(RunStore, AFullDiskIsToldOnceAndTheReadingsWaitForTheNextCommit) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    RunStore store;
    ASSERT_EQ(store.open(path, RunStore::Access::Record), QString());
    RunInfo run = madeUpRun();
    ASSERT_EQ(store.beginRun(run), QString());
    store.appendReading(madeUpReading(0));
    ASSERT_EQ(store.flush(), QString());

    // No byte more may be written to any file: what a full disk does to the archive.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with an error that the store can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // One limit holds for every file of the process, so the larger of the database and its WAL
    // sets it.
    const off_t now =
        std::max(QFileInfo(path).size(), QFileInfo(path + QStringLiteral("-wal")).size());
    // Only the soft limit is lowered. A lowered hard limit could not be raised again without
    // privileges.
    rlimit full{rlim_t(now), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    QStringList told;
    for (qint64 n = 1; n <= 12; ++n) {
        store.appendReading(madeUpReading(n));
        const QString message = store.flushIfDue(double(n));
        if (!message.isEmpty()) told << message;
        // Told once, but failing all the while: what the alarms' write rule reads.
        EXPECT_EQ(store.failing(), told.value(0));
    }
    // Put back before the next ASSERT, which could leave the test with the limit still in force
    // for those that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The run archive \"") +
                                   QDir::toNativeSeparators(path) +
                                   QStringLiteral("\" could not keep the run's readings: ")))
        << told[0].toStdString();
    // Readings 1 to 12; reading 0 was committed before the limit.
    EXPECT_EQ(store.pending(), 12);

    // Room again: everything waiting goes in, in order.
    EXPECT_EQ(store.flushIfDue(20), QString());
    EXPECT_EQ(store.pending(), 0);
    EXPECT_EQ(store.failing(), QString());
    std::vector<ReadingRow> expected;
    // 13 rows with reading 0 first: the late commit must neither lose, repeat nor reorder any.
    for (qint64 n = 0; n <= 12; ++n) expected.push_back(madeUpReading(n));
    EXPECT_EQ(store.readings(run.id), expected);
}

TEST(RunStore, OneRecorderAtATimeAndABusyFileIsTriedAgainQuietly) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    RunStore recorder, second, importer;
    ASSERT_EQ(recorder.open(path, RunStore::Access::Record), QString());
    // The second store runs in this same process, so the message names our own process id: the
    // rule holds between stores, not just between programs.
    EXPECT_TRUE(second.open(path, RunStore::Access::Record)
                    .contains(QStringLiteral("is being recorded by another program (process %1 on ")
                                  .arg(QCoreApplication::applicationPid())));
    RunInfo run = madeUpRun();
    ASSERT_EQ(recorder.beginRun(run), QString());

    // An import holds the file's write lock for the time of its run.
    ASSERT_EQ(importer.open(path, RunStore::Access::Write), QString());
    RunInfo imported = madeUpRun(QStringLiteral("OLD     "));
    // Takes the write lock and keeps it until importEnd.
    ASSERT_EQ(importer.importBegin(imported), QString());
    recorder.appendReading(madeUpReading(0));
    // No message although nothing was written: a busy file is not reported as a failure, and the
    // reading stays pending for the next try.
    EXPECT_EQ(recorder.flushIfDue(1), QString());
    EXPECT_EQ(recorder.pending(), 1);
    ASSERT_EQ(importer.importEnd(imported.started.addSecs(1), 1, std::nullopt, 6), QString());
    EXPECT_EQ(recorder.flushIfDue(2), QString());
    EXPECT_EQ(recorder.pending(), 0);
    EXPECT_EQ(recorder.readings(run.id).size(), 1u);
}

TEST(RunStore, AReaderOnTheNewFileDelaysTheRecordersSetUpButDoesNotFailIt) {
    // A reader beside the program (the run browser, another tool) may look into the file the
    // moment the recorder has made it and before it is a WAL archive: its read lock keeps the
    // recorder from switching the journal for a moment.
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    // An empty file stands for the moment after creation, and lets the reader lock it before the
    // recorder opens it.
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    // Tells the main thread when the lock is held, so that the recorder surely meets it.
    std::promise<bool> locked;
    std::future<bool> isLocked = locked.get_future();
    std::thread reader([&] {
        {
            QSqlDatabase d =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            d.setDatabaseName(path);
            QSqlQuery q(d);
            // BEGIN alone takes no lock in SQLite; the SELECT takes the read lock, and the open
            // transaction keeps it until COMMIT.
            const bool held = d.open() && q.exec(QStringLiteral("BEGIN")) &&
                              q.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) &&
                              q.next();
            // Set on failure too, or the main thread would wait for ever.
            locked.set_value(held);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Ends the SELECT, so that no statement is still reading when the transaction is
            // committed.
            q.finish();
            q.exec(QStringLiteral("COMMIT"));
        }
        // Removed in the thread that made it, as Qt ties a connection to its thread.
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    });
    const bool held = isLocked.get();
    RunStore recorder;
    const QString error = held ? recorder.open(path, RunStore::Access::Record) : QString();
    // Joined before any ASSERT: leaving the test with the thread unjoined would end the whole
    // program through std::terminate.
    reader.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(error.toStdString(), "");
    // The recorder waited and then did switch the journal; it did not just go on without WAL.
    EXPECT_EQ(peek(path, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    RunInfo run = madeUpRun();
    EXPECT_EQ(recorder.beginRun(run).toStdString(), "");
}
