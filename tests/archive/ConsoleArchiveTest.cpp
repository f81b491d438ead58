// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console's run verbs as a process, on an archive another program is recording into.
#include "ArchiveFixture.h"
#include "ConsoleProcess.h"
#include "ScratchDir.h"
#include "archive/core/RunStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The output ends in a line break, so the split leaves an empty last piece; skipping it keeps the
// size equal to the number of records. A line that is not JSON still counts, as an empty object,
// and then fails the checks on its fields.
QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> list;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) list << QJsonDocument::fromJson(line).object();
    return list;
}

// Two runs: one imported yesterday, and one being recorded right now by `recorder`.
struct TwoRuns {
    // The order of the members matters: path is built from dir, so dir comes first, and recorder,
    // declared after both, is destroyed before the folder.
    ScratchDir dir;
    QString path = dir.path(QStringLiteral("Runs.sqlite"));
    RunStore recorder;
    qint64 old = 0, live = 0;

    // EXPECT rather than ASSERT, because GoogleTest's fatal checks return from the function and
    // cannot be used in a constructor. A failure here is reported and the test goes on.
    TwoRuns() {
        EXPECT_EQ(recorder.open(path, RunStore::Access::Record), QString());
        RunInfo gold = madeUpRun(QStringLiteral("GOLD    "), QStringLiteral("Gold"));
        gold.started = QDateTime(QDate(2026, 3, 13), QTime(9, 0), Qt::UTC);
        // Without system parameters, so that the JSON listing has a run whose "system" is null
        // beside one that has them.
        gold.sys.reset();
        gold.notes = QStringLiteral("reference");
        EXPECT_EQ(recorder.importBegin(gold), QString());
        recorder.importReading(madeUpReading(0, 1));
        EXPECT_EQ(recorder.importEnd(gold.started.addSecs(30), 30, 0.5, 1), QString());
        // The store fills in the id of the RunInfo it is handed, so it can be read only after
        // importBegin; the same goes for alu and beginRun.
        old = gold.id;
        RunInfo alu = madeUpRun();
        EXPECT_EQ(recorder.beginRun(alu), QString());
        // Eight readings 0.25 s apart, from 0 to 1.75 s, with values for sensors 1 and 2 only,
        // although the run itself says 6 sensors.
        for (qint64 n = 0; n < 8; ++n) recorder.appendReading(madeUpReading(n, 2));
        // Appended readings wait in the store until a flush; without it the console, a process of
        // its own, could miss them. The run is never ended, which is what makes it the live one.
        EXPECT_EQ(recorder.flush(), QString());
        live = alu.id;
    }
};

} // namespace

TEST(ConsoleArchive, RunsPrintsEveryFieldAsJsonAndFilters) {
    TwoRuns a;
    const ConsoleOutcome all = runConsole(
        {QStringLiteral("runs"), QStringLiteral("--archive"), a.path, QStringLiteral("--json")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const auto runs = jsonLines(all.out);
    // Fatal, since runs[0] and runs[1] are read below.
    ASSERT_EQ(runs.size(), 2);
    const QJsonObject& live = runs[0]; // newest first
    EXPECT_EQ(live[QStringLiteral("id")].toInteger(), a.live);
    EXPECT_EQ(live[QStringLiteral("started")].toString(),
              QStringLiteral("2026-03-14T11:00:00.250Z"));
    EXPECT_TRUE(live[QStringLiteral("end")].isNull()); // still being recorded
    EXPECT_EQ(live[QStringLiteral("film")][QStringLiteral("name")].toString(),
              QStringLiteral("FILM1___"));
    EXPECT_EQ(live[QStringLiteral("film")][QStringLiteral("z_factor")].toDouble(), 1.08);
    EXPECT_EQ(live[QStringLiteral("system")][QStringLiteral("Tool3")].toDouble(), 97.5);
    EXPECT_EQ(live[QStringLiteral("system")].toObject().size(), 18);
    EXPECT_EQ(live[QStringLiteral("link")].toString(), QStringLiteral("Ethernet 127.0.0.1:2101"));
    EXPECT_EQ(live[QStringLiteral("notes")].toString(),
              QStringLiteral("first \"good\" run; 50% O₂"));
    const QJsonObject& gold = runs[1];
    EXPECT_EQ(gold[QStringLiteral("end")].toString(), QStringLiteral("imported"));
    EXPECT_EQ(gold[QStringLiteral("final_avg_thickness")].toDouble(), 0.5);
    EXPECT_EQ(gold[QStringLiteral("duration")].toDouble(), 30);
    EXPECT_TRUE(gold[QStringLiteral("system")].isNull());

    // The cases also pin how the matching works: "gold" finds "Gold" whatever the case, a bare
    // date as --since takes in a run begun at 11:00 UTC that day, and "good O₂" finds notes in
    // which the two words stand apart. A filter that matches nothing prints no line at all.
    const struct {
        QStringList options;
        QList<qint64> ids;
    } filters[] = {
        {{QStringLiteral("--material"), QStringLiteral("gold")}, {a.old}},
        {{QStringLiteral("--film"), QStringLiteral("film1___")}, {a.live}},
        {{QStringLiteral("--since"), QStringLiteral("2026-03-14")}, {a.live}},
        {{QStringLiteral("--until"), QStringLiteral("2026-03-13T23:00:00Z")}, {a.old}},
        {{QStringLiteral("--text"), QStringLiteral("good O₂")}, {a.live}},
        {{QStringLiteral("--text"), QStringLiteral("nowhere")}, {}},
    };
    for (const auto& f : filters) {
        const ConsoleOutcome o =
            runConsole(QStringList{QStringLiteral("runs"), QStringLiteral("--json"),
                                   QStringLiteral("--archive"), a.path} +
                       f.options);
        QList<qint64> ids;
        for (const QJsonObject& r : jsonLines(o.out)) ids << r[QStringLiteral("id")].toInteger();
        // The exit code is not checked here, so the options and the error output go into the
        // message to tell a failed call from a wrong match.
        EXPECT_EQ(ids, f.ids) << f.options.join(u' ').toStdString() << o.err.toStdString();
    }
    const ConsoleOutcome text =
        runConsole({QStringLiteral("runs"), QStringLiteral("--archive"), a.path,
                    QStringLiteral("--material"), QStringLiteral("Gold")});
    // The text form is one line of tab-separated fields: 30 s reads 0:00:30, the thickness 0.5 has
    // three places, and the spaces that pad the film name "GOLD    " are gone.
    EXPECT_EQ(text.out.toStdString(),
              (QByteArray::number(a.old) + "\t2026-03-13T09:00:00.000Z\t0:00:30\tGOLD\tGold\t0."
                                           "500\tA. Operator\timported\treference\n")
                  .toStdString());
}

TEST(ConsoleArchive, RunExportWritesOneRunsReadings) {
    TwoRuns a;
    const QString id = QString::number(a.live);
    const ConsoleOutcome csv =
        runConsole({QStringLiteral("run-export"), id, QStringLiteral("--archive"), a.path});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The lines end in CR LF; splitting at the LF leaves the CR on each, hence the \r in the
    // expected texts.
    const QByteArrayList lines = csv.out.split('\n');
    EXPECT_EQ(lines[0],
              "time_utc,elapsed_s,avg_rate_A_per_s,avg_thickness_kA,rate1_A_per_s,thickness1_kA,"
              "frequency1_Hz,"
              "rate2_A_per_s,thickness2_kA,frequency2_Hz,rate3_A_per_s,thickness3_kA,frequency3_Hz,"
              "rate4_A_per_s,thickness4_kA,frequency4_Hz,rate5_A_per_s,thickness5_kA,frequency5_Hz,"
              "rate6_A_per_s,thickness6_kA,frequency6_Hz\r");
    // Reading n = 1: the start at .250 plus 0.25 s gives .500, the average rate is (2500 + 10) /
    // 1000 = 2.51, and frequency 1 is (59000000 - 5) / 10 = 5899999.5. Sensors 3 to 6 have no
    // values, so their twelve fields stay empty. Reading 0 would be a poor choice for exact text,
    // as its rate 1 is a third.
    EXPECT_EQ(lines[2].toStdString(), "2026-03-14T11:00:00.500Z,0.25,2.51,0.001,2.41,0.001,5899999."
                                      "5,2.411,1.001,5799999.5,,,,,,,,,,,,\r");
    EXPECT_EQ(lines.size(), 10); // header, 8 readings, nothing after the last line end

    const ConsoleOutcome json =
        runConsole({QStringLiteral("run-export"), id, QStringLiteral("--json"),
                    QStringLiteral("--archive"), a.path});
    const auto rows = jsonLines(json.out);
    ASSERT_EQ(rows.size(), 8);
    // The array counts from 0: [1] is sensor 2, with the same frequency as in the CSV, and [2] is
    // sensor 3, which must be null and not 0.
    EXPECT_EQ(rows[1][QStringLiteral("sensors")][1][QStringLiteral("freq")].toDouble(), 5799999.5);
    EXPECT_TRUE(rows[1][QStringLiteral("sensors")][2][QStringLiteral("rate")].isNull());

    const ConsoleOutcome log =
        runConsole({QStringLiteral("run-export"), QString::number(a.old), QStringLiteral("--log"),
                    QStringLiteral("--archive"), a.path});
    EXPECT_TRUE(log.out.startsWith("Start:   Date: ")) << log.out.toStdString();
    // A blank line has to part the readings from the End line.
    EXPECT_TRUE(log.out.contains("\r\n\r\nEnd:     Date: "));
}

TEST(ConsoleArchive, WhatIsNoArchiveExits65AndIsLeftAlone) {
    TwoRuns runs;
    ScratchDir dir;
    const QString text = dir.write(QStringLiteral("notes.txt"), "not an archive\r\n");
    // A well-formed log, so that import-log can fail only because of the archive it is pointed at.
    const QString log = dir.write(QStringLiteral("run.txt"),
                                  "Start:   Date: 3/14/26   Time: 12:00:00   Film: FILM1___\r\n");
    // Exit 64 stands for wrong arguments, 65 for a file that is no archive and 66 for one that
    // does not exist. The "x1" case names the text file too and still expects 64, so the run
    // number has to be checked before the archive is opened.
    const struct {
        QStringList args;
        int exit;
        const char* says;
    } cases[] = {
        {{QStringLiteral("runs"), QStringLiteral("--archive"), text}, 65, "is not a run archive."},
        {{QStringLiteral("run-export"), QStringLiteral("1"), QStringLiteral("--archive"), text},
         65,
         "is not a run archive."},
        {{QStringLiteral("import-log"), log, QStringLiteral("--archive"), text},
         65,
         "is not a run archive."},
        {{QStringLiteral("runs"), QStringLiteral("--archive"),
          dir.path(QStringLiteral("none.sqlite"))},
         66,
         "There is no run archive"},
        {{QStringLiteral("run-export"), QStringLiteral("x1"), QStringLiteral("--archive"), text},
         64,
         "run-export wants one run number"},
        {{QStringLiteral("runs"), QStringLiteral("--since"), QStringLiteral("yesterday")},
         64,
         "--since wants a date"},
    };
    for (const auto& c : cases) {
        const ConsoleOutcome o = runConsole(c.args);
        EXPECT_EQ(o.exitCode, c.exit) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(o.err.contains(c.says)) << o.err.toStdString();
        // Errors go to stderr alone; a script reading stdout must not take a message for data.
        EXPECT_TRUE(o.out.isEmpty());
    }
    EXPECT_EQ(dir.read(QStringLiteral("notes.txt")), "not an archive\r\n");
    // SQLite by default creates a database that is missing, so listing the runs of a wrong path
    // could leave an empty file behind.
    EXPECT_FALSE(dir.exists(QStringLiteral("none.sqlite")));
}

TEST(ConsoleArchive, ImportLogCountsRunsAndSkipsThemTheSecondTime) {
    ScratchDir dir;
    const QString archive = dir.path(QStringLiteral("Runs.sqlite"));
    const QString log =
        dir.write(QStringLiteral("run.txt"),
                  "Start:   Date: 2026-03-14   Time: 12:00:00   Film: FILM1___\r\n\r\n"
                  "0.25\t0.100\t2.50\t0.100\t2.50\t5899998.0\r\n"
                  "0.50\tx\t2.50\t0.100\t2.50\t5899998.0\r\n"
                  "0.75\t0.300\t2.50\t0.300\t2.50\t5899997.0\r\n");
    const ConsoleOutcome first =
        runConsole({QStringLiteral("import-log"), log, QStringLiteral("--archive"), archive});
    // Exit 1 does not mean that nothing was imported: the run is stored with its two good
    // readings.
    EXPECT_EQ(first.exitCode, 1); // a line was left out
    EXPECT_EQ(first.out, "runs imported: 1 (2 readings); already in the archive: 0\n");
    EXPECT_EQ(first.err,
              "tamrix-console: " + log.toLocal8Bit() + ":4: field 2 \"x\" is no number\n");
    // The same file again: the run is recognised as already stored, and none of its readings are
    // added a second time.
    const ConsoleOutcome again =
        runConsole({QStringLiteral("import-log"), log, QStringLiteral("--archive"), archive});
    EXPECT_EQ(again.out, "runs imported: 0 (0 readings); already in the archive: 1\n");
}
