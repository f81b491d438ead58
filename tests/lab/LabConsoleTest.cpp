// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console lab-sync and runs --lab as processes: two instruments' archives into one lab
// database, and the lab's runs listed with the instrument each came from.
#include "ClosedPort.h"
#include "ConsoleProcess.h"
#include "LabFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// lab-sync waits on the lab's server, so it is given longer than the other verbs.
ConsoleOutcome console(const QStringList& args) {
    return runConsole(args, {}, 60000);
}

} // namespace

// Each instrument gets its own settings file and archive, and both point at the one database of
// this test. The archives are filled here in the test's process, sent by separate console
// processes, and then read back from the lab through the settings of either instrument.
TEST_F(LabTest, LabSyncSendsEachInstrumentsRunsAndRunsLabListsThemAll) {
    struct Instrument {
        const char* id;
        const char* film;
        // The two counts differ, so a run reported under the wrong instrument would show.
        int readings;
    } instruments[] = {{"bay-1", "ALU     ", 40}, {"bay-2", "GOLD    ", 25}};
    QStringList inis;
    for (const Instrument& in : instruments) {
        const QString name = QString::fromLatin1(in.id);
        // The database and the password file are filled in by one call to arg, so a percent sign
        // followed by a digit in either would not be taken for another placeholder.
        const QString ini = dir.write(
            name + QStringLiteral(".ini"),
            QStringLiteral("[MQTT]\r\nInstrumentId=%1\r\n[LabArchive]\r\nEnable=1\r\n"
                           "Host=127.0.0.1\r\nPort=%2\r\nDatabase=%3\r\nUser=tamrix_writer\r\n"
                           "PasswordFile=%4\r\n")
                .arg(name)
                .arg(server->port())
                .arg(database, passwordFile)
                .toUtf8());
        // Kept for the listings after the loop: inis[0] belongs to bay-1 and inis[1] to bay-2.
        inis << ini;
        {
            // The inner scope destroys the store before lab-sync, another process, opens the same
            // archive.
            RunStore store;
            ASSERT_EQ(
                store.open(dir.path(name + QStringLiteral(".sqlite")), RunStore::Access::Record),
                QString());
            RunInfo run = madeUpRun(QString::fromLatin1(in.film));
            // The pointer difference is the place in the array: 0 for bay-1 and 1 for bay-2. The
            // second run therefore starts 3600 seconds after the first, which fixes the order in
            // the listing as 12:00 before 11:00.
            run.started = run.started.addSecs(3600 * (&in - instruments));
            ASSERT_EQ(store.beginRun(run), QString());
            for (qint64 n = 0; n < in.readings; ++n) store.appendReading(madeUpReading(n));
            // The end is put ten seconds after the start, yet the listing below shows 0:00:06 for
            // bay-2: the length it prints is not simply the end minus the start.
            ASSERT_EQ(store.endRun(RunEndReason::Stop, run.started.addSecs(10)), QString());
        }
        const ConsoleOutcome sync = console(
            {QStringLiteral("lab-sync"), QStringLiteral("--archive"),
             dir.path(name + QStringLiteral(".sqlite")), QStringLiteral("--settings"), ini});
        EXPECT_EQ(sync.exitCode, 0) << sync.err.toStdString();
        EXPECT_TRUE(sync.out.contains(QByteArray::number(in.readings) + " readings"))
            << sync.out.toStdString();
        // Once sent, nothing is sent again.
        const ConsoleOutcome again = console(
            {QStringLiteral("lab-sync"), QStringLiteral("--archive"),
             dir.path(name + QStringLiteral(".sqlite")), QStringLiteral("--settings"), ini});
        // The colon before the zero matters: a bare "0 readings" would also be found in "40
        // readings", and the check would pass after everything had been sent twice.
        EXPECT_TRUE(again.out.contains(": 0 readings, 0 events, 0 runs"))
            << again.out.toStdString();
    }

    const ConsoleOutcome listed = console(
        {QStringLiteral("runs"), QStringLiteral("--lab"), QStringLiteral("--settings"), inis[0]});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Without trimming, the newline at the end would give split one more, empty, entry and the
    // count of two would fail.
    const QList<QByteArray> lines = listed.out.trimmed().split('\n');
    // ASSERT rather than EXPECT, because the checks that follow index lines[0] and lines[1].
    ASSERT_EQ(lines.size(), 2) << listed.out.toStdString();
    // Newest first, the instrument's id before its own run number.
    EXPECT_TRUE(lines[0].startsWith("bay-2\t1\t2026-03-14T12:00:00.250Z\t0:00:06\tGOLD"))
        << lines[0].toStdString();
    // Both runs carry the number 1, since each archive numbers its own runs; only the instrument's
    // id tells them apart.
    EXPECT_TRUE(lines[1].startsWith("bay-1\t1\t2026-03-14T11:00:00.250Z"))
        << lines[1].toStdString();

    // Bay-2's settings are used to find bay-1's run, so the InstrumentId in the settings does not
    // narrow what the lab lists. The film is asked for in lower case and without its padding, and
    // still matches "ALU     ".
    const ConsoleOutcome json = console(
        {QStringLiteral("runs"), QStringLiteral("--lab"), QStringLiteral("--json"),
         QStringLiteral("--film"), QStringLiteral("alu"), QStringLiteral("--settings"), inis[1]});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    // The whole output is parsed as one document. Anything after the first object makes the parse
    // fail and leaves the object empty, so the checks below also show that the film filter let
    // just one run through.
    const QJsonObject o = QJsonDocument::fromJson(json.out.trimmed()).object();
    EXPECT_EQ(o.value(QStringLiteral("instrument")).toString(), QStringLiteral("bay-1"));
    EXPECT_EQ(o.value(QStringLiteral("end")).toString(), QStringLiteral("stop"));
    EXPECT_EQ(o.value(QStringLiteral("film")).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("ALU     "));

    // The lab's database away: told, with its own exit status, and the archive keeps it all.
    const QString away = dir.write(
        QStringLiteral("away.ini"),
        QStringLiteral("[LabArchive]\r\nEnable=1\r\nHost=127.0.0.1\r\nPort=%1\r\nDatabase=%2\r\n"
                       "PasswordFile=%3\r\n")
            .arg(closedPort())
            .arg(database, passwordFile)
            .toUtf8());
    const ConsoleOutcome down = console(
        {QStringLiteral("runs"), QStringLiteral("--lab"), QStringLiteral("--settings"), away});
    // Both verbs end with 69 when the lab cannot be reached; the words differ, "cannot be read"
    // for the listing and "cannot be used" for the sending.
    EXPECT_EQ(down.exitCode, 69);
    EXPECT_TRUE(down.err.contains("cannot be read")) << down.err.toStdString();
    // Nothing was sent, and the output does not claim a sending.
    const ConsoleOutcome unsent =
        console({QStringLiteral("lab-sync"), QStringLiteral("--archive"),
                 dir.path(QStringLiteral("bay-1.sqlite")), QStringLiteral("--settings"), away});
    EXPECT_EQ(unsent.exitCode, 69);
    // This archive has already gone to the lab in full, but without a connection not even a line
    // of zeros may be printed.
    EXPECT_EQ(unsent.out, QByteArray()) << unsent.out.toStdString();
    EXPECT_TRUE(unsent.err.contains("cannot be used")) << unsent.err.toStdString();
}

// The settings name only the bare file, such as lab.pw, and both lab-sync and runs --lab have to
// find it in the folder of the ini file.
TEST_F(LabTest, APasswordFileNamedWithoutAFolderLiesBesideTheSettings) {
    // The console runs in the tests' folder, not the one holding the settings and lab.pw.
    ASSERT_EQ(QFileInfo(passwordFile).absolutePath(),
              QFileInfo(dir.path(QStringLiteral("x"))).absolutePath());
    const QString ini = dir.write(
        QStringLiteral("beside.ini"),
        QStringLiteral("[MQTT]\r\nInstrumentId=bay-5\r\n[LabArchive]\r\nEnable=1\r\n"
                       "Host=127.0.0.1\r\nPort=%1\r\nDatabase=%2\r\nUser=tamrix_writer\r\n"
                       "PasswordFile=%3\r\n")
            .arg(server->port())
            .arg(database, QFileInfo(passwordFile).fileName())
            .toUtf8());
    // If the two folders were the same, a name looked up in the current folder would be found as
    // well and the test would prove nothing.
    ASSERT_NE(QDir::currentPath(), QFileInfo(ini).absolutePath());
    {
        // Closed at the end of this scope, before the console process opens the archive.
        RunStore store;
        ASSERT_EQ(store.open(dir.path(QStringLiteral("bay-5.sqlite")), RunStore::Access::Record),
                  QString());
        RunInfo run = madeUpRun(QStringLiteral("ALU     "));
        ASSERT_EQ(store.beginRun(run), QString());
        for (qint64 n = 0; n < 3; ++n) store.appendReading(madeUpReading(n));
        ASSERT_EQ(store.endRun(RunEndReason::Stop, run.started.addSecs(1)), QString());
    }
    const ConsoleOutcome sync =
        console({QStringLiteral("lab-sync"), QStringLiteral("--archive"),
                 dir.path(QStringLiteral("bay-5.sqlite")), QStringLiteral("--settings"), ini});
    EXPECT_EQ(sync.exitCode, 0) << sync.err.toStdString();
    EXPECT_TRUE(sync.out.contains(": 3 readings")) << sync.out.toStdString();
    // The listing logs in too, so it must resolve the password file by the same rule as the
    // sending.
    const ConsoleOutcome listed = console(
        {QStringLiteral("runs"), QStringLiteral("--lab"), QStringLiteral("--settings"), ini});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // The database is new for this test, so bay-5's run is the only one that can be listed.
    EXPECT_TRUE(listed.out.startsWith("bay-5\t1\t")) << listed.out.toStdString();
}
