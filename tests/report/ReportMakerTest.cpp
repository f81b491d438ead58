// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/ReportMaker.h"
#include "ReportFixture.h"
#include "ScratchDir.h"
#include "TestPaths.h"
#include "report/core/ReportText.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Drives the report maker with a real console program or with a shell script put in its place, and
// checks what comes back through the made and failed signals. Each test starts from a fresh
// archive holding one recorded run; make() only takes a request, and the signal spies then wait,
// with the event loop turning, until the answer arrives. WaitMs bounds each such wait, so a
// console that hangs fails the test instead of blocking it.
constexpr int WaitMs = 60000;

class ReportMakerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on id naming a
    // run that was recorded to its end.
    void SetUp() override {
        QString error;
        id = fakes::RecordedRun::record(archive, &error);
        ASSERT_GT(id, 0) << error.toStdString();
    }

    // The directory must stay declared before the two paths: members are initialised in order of
    // declaration, and both are built from it.
    fakes::ScratchDir dir;
    const QString archive = dir.path(QStringLiteral("Runs.sqlite"));
    const QString folder = reportFolder({}, archive);
    qint64 id = 0;
};

} // namespace

TEST_F(ReportMakerTest, MakesReportsInTurnAndSaysWhere) {
    ReportMaker maker(fakes::executablePath("tamrix-console"));
    QSignalSpy made(&maker, &ReportMaker::made), failed(&maker, &ReportMaker::failed);
    // The first request names only a folder and gets the default file name; the second names the
    // file itself.
    maker.make({archive, id, folder, {}, 0});
    maker.make({archive, id, {}, dir.path(QStringLiteral("named.pdf")), id});
    // The caller goes on at once; the reports come later.
    EXPECT_TRUE(maker.busy());
    EXPECT_EQ(made.count(), 0);
    // Failures count too, so one failed report cannot keep the loop waiting for a second made
    // signal. It also ends once a wait times out.
    while (made.count() + failed.count() < 2 && made.wait(WaitMs)) {
    }
    ASSERT_EQ(failed.count(), 0) << failed.value(0).value(1).toString().toStdString();
    ASSERT_EQ(made.count(), 2);
    RunStore store;
    ASSERT_EQ(store.open(archive, RunStore::Access::Read), QString());
    // The default name comes from the archived run's start and film, so the run is read back to
    // work it out.
    const QString first = QDir(folder).filePath(reportFileName(*store.run(id)));
    EXPECT_EQ(made[0][0].toLongLong(), id);
    EXPECT_EQ(made[0][1].toString(), first);
    EXPECT_EQ(made[1][1].toString(), dir.path(QStringLiteral("named.pdf")));
    // A size above 10,000 bytes tells a drawn report from an empty or barely begun file.
    for (const QString& pdf : {first, dir.path(QStringLiteral("named.pdf"))})
        EXPECT_GT(QFileInfo(pdf).size(), 10000) << pdf.toStdString();
    EXPECT_FALSE(maker.busy());
}

TEST_F(ReportMakerTest, SaysWhyAReportCouldNotBeMade) {
    const struct {
        const char* name;
        QString console;
        qint64 run;
        QString message;
    } cases[] = {
        {"no such run", fakes::executablePath("tamrix-console"), 99,
         QStringLiteral("The report of run 99 could not be made: There is no run 99 in \"%1\".")
             .arg(archive)},
        {"no console", dir.path(QStringLiteral("no-such-console")), 1,
         QStringLiteral("The report of run 1 could not be made: %1 could not be started")
             .arg(dir.path(QStringLiteral("no-such-console")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMaker maker(c.console);
        QSignalSpy made(&maker, &ReportMaker::made), failed(&maker, &ReportMaker::failed);
        maker.make({archive, c.run, folder, {}, 0});
        // The count is looked at first because wait() only sees a signal that arrives after it was
        // called.
        ASSERT_TRUE(failed.count() == 1 || failed.wait(WaitMs));
        EXPECT_EQ(failed[0][0].toLongLong(), c.run);
        // Only the beginning is compared, which leaves open what detail follows it.
        EXPECT_TRUE(failed[0][1].toString().startsWith(c.message))
            << failed[0][1].toString().toStdString();
        EXPECT_EQ(made.count(), 0);
        EXPECT_FALSE(maker.busy());
    }
    EXPECT_FALSE(QFileInfo::exists(folder)); // nothing was made, not even its folder
}

TEST_F(ReportMakerTest, OneThatTakesTooLongIsGivenUpAndTheNextMade) {
    // A console that never answers: a script that sleeps far beyond the maker's patience.
    const QString slow = dir.write(QStringLiteral("slow-console"), "#!/bin/sh\nexec sleep 30\n");
    // Without the execute permission the script could not start, and the test would meet another
    // failure than the timeout.
    QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The patience is in milliseconds: 300 becomes the "0.3 s" of the message below, a hundredth
    // of the script's sleep.
    ReportMaker maker(slow, nullptr, 300);
    QSignalSpy made(&maker, &ReportMaker::made), failed(&maker, &ReportMaker::failed);
    maker.make({archive, id, folder, {}, 0});
    // This run is not in the archive, but the script never looks; the different number shows that
    // the second failure belongs to the second request.
    maker.make({archive, id + 1, folder, {}, 0});
    while (failed.count() < 2 && failed.wait(WaitMs)) {
    }
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed[0][1].toString(),
              QStringLiteral("The report of run %1 could not be made: it took longer than 0.3 s")
                  .arg(id));
    EXPECT_EQ(failed[1][0].toLongLong(), id + 1);
    EXPECT_EQ(made.count(), 0);
    EXPECT_FALSE(maker.busy());
}

// The report is drawn in the window's language: the console is told it, and nothing for English.
TEST_F(ReportMakerTest, HandsTheWindowsLanguageToTheConsole) {
    const QString args = dir.path(QStringLiteral("args.txt"));
    // The shell's printf repeats its format for each argument, so the file holds one argument a
    // line. The path echoed afterwards stands where the console prints its report's path, which
    // lets the maker announce success.
    const QString echo = dir.write(QStringLiteral("echo-console"),
                                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args.toUtf8() +
                                       "'\necho \"$PWD/made.pdf\"\n");
    QFile::setPermissions(echo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        const char* language;
        bool told;
    } cases[] = {{"de", true}, {"ja", true}, {"en", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ReportMaker maker(echo);
        QSignalSpy made(&maker, &ReportMaker::made), failed(&maker, &ReportMaker::failed);
        maker.make({archive, id, folder, {}, 0, QString::fromLatin1(c.language)});
        // On a timeout there may be no failure to show; value(0) then gives an empty list where an
        // index would be out of range.
        ASSERT_TRUE(made.wait(WaitMs)) << failed.value(0).value(1).toString().toStdString();
        // The script overwrites this file at each start, so every case reads its own arguments
        // only.
        QFile f(args);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList given = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const qsizetype at = given.indexOf(QStringLiteral("--lang"));
        EXPECT_EQ(at >= 0, c.told) << given.join(u' ').toStdString();
        if (c.told && at >= 0) {
            // Ensures that something follows --lang before it is read.
            ASSERT_LT(at + 1, given.size());
            EXPECT_EQ(given[at + 1], QLatin1String(c.language));
        }
    }
}
