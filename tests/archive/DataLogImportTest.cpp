// SPDX-License-Identifier: GPL-3.0-or-later
// Data logs the program wrote become archived runs, and export as the very same file again.
#include "archive/core/DataLogImport.h"
#include "ArchiveFixture.h"
#include "MonitorFixture.h"
#include "ScratchDir.h"
#include "archive/core/ArchiveValues.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunStore.h"
#include "monitor/core/DataLog.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The program logging runs over the fake instrument: the real data log and update cycle, a
// clock that steps 0.25 s a tick. Tick n of a run reads 0.1 n kA and frequencies falling by
// 0.5 n Hz, so every data line differs.
struct LoggingProgram : MonitorFixture {
    ScratchDir& dir;
    // The base class is built before this member, so the fixture parts handed over here already
    // exist.
    DataLog file{{dataLog, history, cmds, films, link, dialogs, clock, pump}};
    int n = 0;

    // Leaves the program running with no run started yet. The language becomes the default locale
    // of the whole process, so it still holds when a test imports and exports afterwards.
    LoggingProgram(ScratchDir& d, int sensors, qint16 type, QLocale::Language language)
        : MonitorFixture(sensors), dir(d) {
        QLocale::setDefault(QLocale(language, language == QLocale::German ? QLocale::Germany
                                                                          : QLocale::UnitedStates));
        recorder.forward = &file;
        dataLog.File = dir.path(QStringLiteral("run.txt"));
        dataLog.Type = type;
        dataLog.Start = 0;
        dataLog.End = 1000;
        dataLog.Interval = 0;
        start();
        // A quarter second short of noon: the tick below brings the clock to 12:00:00, and the
        // first run starts within that second. A start line gives whole seconds, so it reads
        // 12:00:00.
        clock.setTimeOfDay(12 * 3600.0 - 0.25);
        tick();
    }
    // The values are set before the update reads them, and n goes up last. Tick 4 gives 0.4 kA
    // and, for sensor 1, 6000000 - 100000 - 2 = 5899998 Hz.
    void tick() {
        tamrix.thick = 0.1 * n;
        for (int j = 1; j <= 6; ++j) tamrix.freq[j] = 6e6 - 1e5 * j - 0.5 * n;
        clock.advance(0.25);
        ctl.tmrUpdate_Timer();
        ++n;
    }
    // run(10) ticks with n from 0 to 10, clicks STOP and ticks once more with n = 11. START's own
    // tick makes no line and STOP's does, so the log gets 11 lines, from 0.1 to 1.1 kA.
    void run(int ticks) {
        ctl.cmdStartStop_Click();
        n = 0;
        for (int k = 0; k <= ticks; ++k) tick();
        ctl.cmdStartStop_Click();
        tick();
        clock.advance(60); // the next run starts a minute later
    }
};

// Noon is taken in the machine's own time zone, since a log gives local time without a zone, and
// is then told in UTC: at UTC+1 it becomes 11:00. QTime wraps at midnight and the date does not
// follow, so minutesLater has to stay below 720.
QString localNoonUtc(int minutesLater = 0) {
    return archive::isoText(
        QDateTime(QDate(2026, 3, 14), QTime(12, 0).addSecs(60 * minutesLater)).toUTC());
}

} // namespace

TEST(DataLogImport, ProgramLogsOfEitherTypeBecomeRunsAndExportAsTheyWere) {
    // The cases with several runs put them all in one file, so the import has to find where each
    // run begins and ends.
    const struct {
        qint16 type;
        int sensors;
        int runs;
        QLocale::Language language; // its date format and decimal separator
    } cases[] = {{1, 3, 1, QLocale::English},
                 {2, 6, 3, QLocale::English},
                 {2, 1, 3, QLocale::English},
                 {2, 2, 3, QLocale::German}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.sensors << " sensors, "
                                        << QLocale::languageToString(c.language).toStdString());
        ScratchDir dir;
        LoggingProgram program(dir, c.sensors, c.type, c.language);
        // Each run is one tick longer than the one before (11, 12, 13 lines), so runs stored in
        // the wrong order or mixed up would show in the counts.
        for (int r = 0; r < c.runs; ++r) program.run(10 + r);
        const QString log = dir.path(QStringLiteral("run.txt"));
        const QByteArray written = dir.read(QStringLiteral("run.txt"));
        // Two empty files would compare equal at the end, so an empty log has to stop the case
        // here.
        ASSERT_FALSE(written.isEmpty());

        RunStore store;
        ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Write),
                  QString());
        const auto result = DataLogImport::import(store, {log});
        EXPECT_EQ(result.imported, c.runs);
        EXPECT_EQ(result.skipped, 0);
        EXPECT_EQ(result.problems, QStringList());
        RunFilter oldestFirst;
        // The exports are strung together below in the order of this list, which has to be the
        // order in the file.
        oldestFirst.descending = false;
        const auto runs = store.runs(oldestFirst);
        ASSERT_EQ(int(runs.size()), c.runs);
        QByteArray exported;
        for (int r = 0; r < c.runs; ++r) {
            const RunInfo& run = runs[size_t(r)];
            EXPECT_EQ(run.endReason, QStringLiteral("imported"));
            EXPECT_EQ(run.film.FilmName, QStringLiteral("FILM1___"));
            EXPECT_EQ(run.sensorCount, c.sensors);
            EXPECT_EQ(run.source, QFileInfo(log).absoluteFilePath());
            const auto readings = store.readings(run.id);
            // A line for each tick after START's, up to STOP's; tick n reads 0.1 n kA.
            EXPECT_EQ(int(readings.size()), 11 + r);
            // Index 4 is the fifth line, tick 5: 0.5 kA. The last fitted sensor is looked at, so a
            // shift in the columns would be noticed.
            EXPECT_EQ(readings[4].thick[size_t(c.sensors - 1)], 0.5);
            exported += runexport::dataLog(run, readings);
        }
        EXPECT_EQ(archive::isoText(runs[0].started), localNoonUtc());
        // Compared byte for byte, with line ends, number formats and the blank lines between runs.
        EXPECT_EQ(exported.toStdString(), written.toStdString());

        // Once in, twice skipped.
        const auto again = DataLogImport::import(store, {log, log});
        EXPECT_EQ(again.imported, 0);
        // Naming the file twice counts its runs twice: a log of three runs gives 6 skipped.
        EXPECT_EQ(again.skipped, 2 * c.runs);
        EXPECT_EQ(store.runCount(), c.runs);
    }
}

// The heading breaks off at "Thk2...", so the sensors have to be counted from the data lines: 12
// fields are 3 for the time and averages and 3 for each of three sensors.
TEST(DataLogImport, TheManualsExampleIsOneRunOfThreeSensors) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ScratchDir dir;
    const QString log =
        dir.write(QStringLiteral("tamrix.txt"),
                  "Start:   Date: 3/14/26   Time: 12:00:00   Film: FILM1___\r\n\r\n"
                  "Time\tAvgThk\tAvgRate\tThk1\tRate1\tFreq1\tThk2...\r\n\r\n"
                  "1.00\t0.400\t2.50\t0.400\t2.50\t5899998.0\t0.400\t2.50\t5799998.0\t0.400\t2."
                  "50\t5699998.0\r\n"
                  "2.00\t0.800\t2.50\t0.800\t2.50\t5899996.0\t0.800\t2.50\t5799996.0\t0.800\t2."
                  "50\t5699996.0\r\n"
                  "3.00\t1.200\t2.50\t1.200\t2.50\t5899994.0\t1.200\t2.50\t5799994.0\t1.200\t2."
                  "50\t5699994.0\r\n"
                  "\r\nEnd:     Date: 3/14/26   Time: 12:00:04   Film: FILM1___\r\n\r\n\r\n");
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Write),
              QString());
    const auto result = DataLogImport::import(store, {log});
    ASSERT_EQ(result.imported, 1);
    const RunInfo run = store.runs({})[0];
    EXPECT_EQ(run.sensorCount, 3);
    // From the start and end lines, 12:00:00 to 12:00:04, and not from the last reading at 3.00.
    EXPECT_EQ(run.duration, 4);
    EXPECT_EQ(archive::isoText(run.ended),
              localNoonUtc().replace(QStringLiteral(":00.000Z"), QStringLiteral(":04.000Z")));
    EXPECT_EQ(run.finalAvgThick, 1.2);
    const auto readings = store.readings(run.id);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[1].elapsed, 2.0);
    EXPECT_EQ(readings[1].freq[2], 5699996.0);
    EXPECT_FALSE(readings[1].rate[3]); // no fourth sensor
    EXPECT_FALSE(readings[1].current); // a log does not tell
}

// Of the ten lines only 6 and 9 are good readings. Each bad one is told by file and line number
// without ending the run around it.
TEST(DataLogImport, BadLinesAreNamedAndTheRestGoesIn) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ScratchDir dir;
    const QByteArray start = "Start:   Date: 3/14/26   Time: 13:00:00   Film: GOLD    \r\n\r\n"
                             "Time\tAvgThk\tAvgRate\tThk1\tRate1\tFreq1\tThk2...\r\n\r\n";
    const QString log =
        dir.write(QStringLiteral("cut.txt"),
                  "0.25\t0.100\t2.50\r\n" // line 1: before any start line
                      + start +           // lines 2-5
                      "0.25\t0.100\t2.50\t0.100\t2.50\t5899998.0\r\n"
                      "0.50\t0.2x0\t2.50\t0.200\t2.50\t5899997.0\r\n" // line 7
                      "0.75\t0.300\t2.50\t0.300\t2.50\r\n"            // line 8: five fields
                      "1.00\t\t2.50\t\t2.50\t5899996.0\r\n"           // 1000 kA and more: empty
                      "1.25\t0.500\t2.50\t0.500\t2.50\t58999");       // line 10: cut off
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Write),
              QString());
    const auto result = DataLogImport::import(store, {log});
    const QString name = QDir::toNativeSeparators(log);
    EXPECT_EQ(
        result.problems,
        QStringList({name + QStringLiteral(":1: a data line before any start line"),
                     name + QStringLiteral(":7: field 2 \"0.2x0\" is no number"),
                     name + QStringLiteral(":8: 5 fields; a data line has 3 and 3 for each sensor"),
                     name + QStringLiteral(":10: the last line is cut off")}));
    ASSERT_EQ(result.imported, 1);
    const RunInfo run = store.runs({})[0];
    const auto readings = store.readings(run.id);
    ASSERT_EQ(readings.size(), 2u);
    // An empty field is stored as no value, not as zero, and the rest of its line is kept.
    EXPECT_FALSE(readings[1].avgThick);
    EXPECT_EQ(readings[1].freq[0], 5899996.0);
    EXPECT_EQ(run.duration, 1.0); // no end line: the last reading's time
    EXPECT_EQ(run.ended, run.started.addSecs(1));
    EXPECT_EQ(run.endReason, QStringLiteral("imported"));
}

TEST(DataLogImport, ProgressIsToldAndACancelLeavesTheRunOut) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ScratchDir dir;
    // There is no heading row and no end line here: the data lines may follow the start line
    // directly.
    QByteArray big = "Start:   Date: 3/14/26   Time: 14:00:00   Film: BIG     \r\n\r\n";
    for (int n = 0; n < 40000; ++n)
        big += QByteArray::number(n * 0.25, 'f', 2) + "\t0.100\t2.50\t0.100\t2.50\t5899998.0\r\n";
    const QString log = dir.write(QStringLiteral("big.txt"), big);
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Write),
              QString());
    int calls = 0;
    auto cancelled = DataLogImport::import(store, {log}, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, big.size());
        EXPECT_LT(done, total);
        // False on the very first call, which cancels the import. The count of 1 afterwards shows
        // that it was not called again.
        return ++calls < 1;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.runCount(), 0);
    EXPECT_EQ(store.readingCount(), 0);

    qint64 last = 0;
    // The same log goes in whole now, so the cancelled attempt left nothing behind that would make
    // it count as already imported.
    const auto whole = DataLogImport::import(store, {log}, [&](qint64 done, qint64) {
        EXPECT_GE(done, last);
        last = done;
        return true;
    });
    EXPECT_EQ(whole.imported, 1);
    // The last call tells the full size, so a progress display ends at 100 percent.
    EXPECT_EQ(last, big.size());
    EXPECT_EQ(store.readingCount(), 40000);
}
