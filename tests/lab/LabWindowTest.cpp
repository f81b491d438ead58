// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the lab's database: the program started against the simulator copies its runs
// into a real PostgreSQL server and tells what keeps them out; the run browser's Lab switch
// lists the runs of every instrument and survives a server that fails or says nothing.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "LabFixture.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "archive/RunView.h"
#include "archive/core/RunListModel.h"
#include "archive/frmRuns.h"
#include "lab/core/LabConnection.h"
#include "lab/core/LabSender.h"
#include "monitor/frmMain.h"
#include "support/language/Language.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTcpServer>
#include <set>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Drives the program and the run browser end to end, then compares what the local archives hold
// with what the server's tables hold. Both fixtures build on LabTest, which supplies the scratch
// folder, the server and the lab settings. In the first, the simulator has to start before the
// settings file is written, because its port goes into that file; recordRun() then yields the uuid
// and reading count to look for on the server. In the second, SetUp() fills the server from two
// instrument archives and keeps a smaller local one for contrast. Messages land in FakeDialogs, so
// a test can also check that none appeared.
class LabWindow : public LabTest {
protected:
    // Monitor.ini for the program against the simulator at `port`, copying into the test's
    // database with the password file named as the user would: beside the settings.
    QString settingsFile(const QString& port) {
        // The first arg() fills %1 and %2 in one pass; each later one fills the lowest number
        // left, so the server's port must come before the database name.
        const QString text =
            QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                           "[DataLog]\r\nFile=%2\r\nType=0\r\n[Archive]\r\nEnable=1\r\n"
                           "[MQTT]\r\nEnable=0\r\nInstrumentId=coater-7\r\n"
                           "[LabArchive]\r\nEnable=1\r\nHost=127.0.0.1\r\nPort=%3\r\n"
                           "Database=%4\r\nUser=tamrix_writer\r\nPasswordFile=lab.pw\r\n")
                .arg(port, dir.path(QStringLiteral("run.txt")))
                .arg(server->port())
                .arg(database);
        return dir.write(QStringLiteral("Monitor.ini"), text.toLatin1());
    }
    bool startSim() {
        const QString first = sim.start({"--tcp", "127.0.0.1:0", "--sensors", "2"});
        const auto m =
            QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
        simPort = m.captured(1);
        return m.hasMatch();
    }
    // May be called again while the program runs: the file keeps its name, so a new password
    // reaches a replicator that is already retrying.
    void setPassword(const QByteArray& password) {
        dir.write(QStringLiteral("lab.pw"), password + '\n');
        QFile::setPermissions(dir.path(QStringLiteral("lab.pw")),
                              QFile::ReadOwner | QFile::WriteOwner);
    }
    // START, some readings recorded, STOP: the run's uuid and its readings in the archive.
    static std::pair<QString, qint64> recordRun(Program& program) {
        auto* startStop = program.window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"));
        startStop->click();
        // A failed start is kept in a flag and reported as an empty pair at the end, because the
        // ASSERT macros work only in functions that return void.
        const bool started = waitFor([&] { return program.runRecorder().currentRun() != 0; });
        // Taken before STOP, while the recorder still names this run; the archive is searched by
        // this id afterwards.
        const qint64 id = program.runRecorder().currentRun();
        // Twelve ticks' readings at least, committed where the replicator reads them.
        waitFor([] { return false; }, 3500);
        startStop->click();
        // The readings are counted only after the cycle is back at Ready, so that the count is the
        // run's final one and can be compared for equality with the server's.
        waitFor([&] { return program.window().cycle().RunMode() == RunMode::Ready; }, 10000);
        RunStore store;
        if (!started || !store.open(program.archivePath(), RunStore::Access::Read).isEmpty())
            return {};
        const auto run = store.run(id);
        // A run missing from the store gives an empty uuid, which the callers assert against
        // before they use the count.
        return {run ? run->uuid : QString(), qint64(store.readings(id).size())};
    }
    static std::vector<ShownMessage> notices(const FakeDialogs& d) {
        std::vector<ShownMessage> out;
        for (const ShownMessage& m : d.messages)
            if (m.notice) out.push_back(m);
        return out;
    }
    // Gives 0 both for a run that has not arrived and for one whose end has not, so waiting for
    // exactly 1 covers both. The instrument name must match InstrumentId in settingsFile().
    qint64 endedRuns(const QString& uuid) const {
        return count(QStringLiteral("SELECT count(*) FROM runs WHERE instrument = 'coater-7' AND"
                                    " uuid = '%1' AND ended IS NOT NULL")
                         .arg(uuid));
    }

    // These are fixture members so that they outlive the Program, which each test creates as a
    // local and which is therefore destroyed first.
    sim::SimProcess sim;
    QString simPort;
    FakeDialogs dialogs;
    FakeShell shell;
};

TEST_F(LabWindow, ARunRecordedByTheWindowLandsInTheLabDatabaseWholeAndOnce) {
    ASSERT_TRUE(startSim());
    setPassword(WriterPassword);
    Program program(foldersBeside(settingsFile(simPort)), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline());
    ASSERT_NE(program.lab().replicator(), nullptr);
    const auto [uuid, readings] = recordRun(program);
    ASSERT_FALSE(uuid.isEmpty());
    // Keeps the comparison below from passing emptily, with no readings on either side.
    ASSERT_GT(readings, 8);
    // Equality matters here: a reading stored twice would push the count past the target, and the
    // wait would run out instead of succeeding.
    EXPECT_TRUE(waitFor([&] { return endedRuns(uuid) == 1 && labReadings(uuid) == readings; }))
        << labReadings(uuid) << " of " << readings;
    program.window().close();
    // The quit ends the replicator's thread.
    program.lab().stop();
    EXPECT_EQ(program.lab().replicator(), nullptr);
    EXPECT_TRUE(notices(dialogs).empty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(LabWindow, ARefusedLoginIsToldOnceAndTheRunLandsOnceThePasswordIsMended) {
    ASSERT_TRUE(startSim());
    setPassword("not-the-password");
    Program program(foldersBeside(settingsFile(simPort)), {dialogs, shell});
    ASSERT_TRUE(program.start());
    const auto [uuid, readings] = recordRun(program);
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !notices(dialogs).empty(); }, 20000));
    // Tried again meanwhile (1, 2, 4 s apart), told no more.
    waitFor([] { return false; }, 5000);
    const auto told = notices(dialogs);
    ASSERT_EQ(told.size(), 1u) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("refused the login of \"tamrix_writer\"")))
        << told[0].text.toStdString();
    // The notice is keyed by the lab's place. The same key is looked for among the withdrawn
    // notices once the login works.
    EXPECT_EQ(told[0].about, labPlace(program.labSettings()));
    EXPECT_FALSE(told[0].text.contains(QLatin1String(WriterPassword)));
    // Nothing may have arrived yet, so the row found after the password changes can only come from
    // a later attempt.
    EXPECT_EQ(endedRuns(uuid), 0);
    // No box waits on the window: its runs go on.
    for (const ShownMessage& m : dialogs.messages) EXPECT_TRUE(m.notice);

    // The program is not restarted and no new run is made: the run recorded during the refusals
    // must still be sent from the archive.
    setPassword(WriterPassword);
    EXPECT_TRUE(waitFor([&] { return endedRuns(uuid) == 1 && labReadings(uuid) == readings; }));
    EXPECT_TRUE(waitFor([&] { return dialogs.withdrawn.contains(told[0].about); }, 5000));
    // Still the one notice from before: neither the recovery nor the retries up to it added
    // another.
    EXPECT_EQ(notices(dialogs).size(), 1u);
    program.window().close();
}

// Two instruments' runs in the lab's database, one run in this computer's archive.
class LabBrowser : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        for (const char* instrument : {"coater-A", "coater-B"}) {
            const QString path = dir.path(QString::fromLatin1(instrument) + ".sqlite");
            {
                // The inner block destroys the recording, and with it its hold on the file, before
                // the sender is given the same path.
                Recording r(path);
                r.record(40);
                r.end();
            }
            LabSender sender(settings(), QString::fromLatin1(instrument), path);
            // One send() has to bring the whole run over, as nothing here sends again; a later
            // test reads all 40 readings back from the server.
            ASSERT_EQ(sender.send().failure, LabFailure::None);
        }
        local = dir.path(QStringLiteral("Runs.sqlite"));
        // One run of 5 readings, against two runs of 40 on the server, so row and reading counts
        // alone tell which source is shown.
        Recording r(local);
        r.record(5);
        r.end();
    }
    QCheckBox* labSwitch(frmRuns& w) { return w.findChild<QCheckBox*>(QStringLiteral("chkLab")); }

    QString local;
    FakeDialogs dialogs;
};

TEST_F(LabBrowser, TheLabSwitchListsEveryInstrumentsRunsAndOpensOneFromTheServer) {
    frmRuns browser(local, dialogs);
    ASSERT_EQ(browser.openArchive(), QString());
    EXPECT_FALSE(labSwitch(browser)->isEnabled()); // not set up
    browser.setLab(settings());
    ASSERT_TRUE(labSwitch(browser)->isEnabled());
    ASSERT_EQ(browser.model().rowCount(), 1);

    const QString localTitle = browser.windowTitle();
    EXPECT_TRUE(localTitle.contains(QDir::toNativeSeparators(local))) << localTitle.toStdString();
    labSwitch(browser)->click();
    // The click only starts the reading; the model changes over when the server's answer is in, so
    // everything about the lab list is checked after this wait.
    ASSERT_TRUE(waitFor([&] { return browser.model().showsLab(); }, 20000))
        << browser.statusText().toStdString();
    // The title names where the list comes from: the lab's database, not this archive.
    const QString labTitle = browser.windowTitle();
    EXPECT_TRUE(labTitle.contains(database)) << labTitle.toStdString();
    EXPECT_TRUE(labTitle.contains(QStringLiteral("127.0.0.1:%1").arg(server->port())))
        << labTitle.toStdString();
    EXPECT_FALSE(labTitle.contains(QDir::toNativeSeparators(local))) << labTitle.toStdString();
    RunListModel& m = browser.model();
    ASSERT_EQ(m.rowCount(), 2);
    // A set, because the order of the rows is not settled until the list is sorted further down.
    std::set<QString> shown;
    for (int row = 0; row < 2; ++row)
        shown.insert(m.data(m.index(row, RunListModel::Instrument)).toString());
    EXPECT_EQ(shown, (std::set<QString>{QStringLiteral("coater-A"), QStringLiteral("coater-B")}));
    EXPECT_EQ(m.headerData(RunListModel::Instrument, Qt::Horizontal).toString(),
              QStringLiteral("Instrument"));
    auto* list = browser.findChild<QTableView*>(QStringLiteral("lstRuns"));
    EXPECT_FALSE(list->isColumnHidden(RunListModel::Instrument));
    // Read only: the lab's runs are not the browser's to delete.
    EXPECT_FALSE(browser.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->isEnabled());

    // Sorted by instrument, the second row is coater-B's; its readings come from the server.
    m.sort(RunListModel::Instrument, Qt::AscendingOrder);
    ASSERT_EQ(m.instrumentAt(1), QStringLiteral("coater-B"));
    list->selectRow(1);
    ASSERT_TRUE(browser.openRun(m.runAt(1).id));
    // openRun() returning true means only that the request was taken up; the readings arrive
    // later, and 40 cannot be mistaken for the local run's 5.
    ASSERT_TRUE(waitFor([&] { return browser.runView().readings().size() == 40; }, 20000))
        << browser.statusText().toStdString();
    // This recording is never sent. The same number of records gives the same readings, so it
    // serves as the reference for what the server returns.
    Recording expected(dir.path(QStringLiteral("expected.sqlite")));
    expected.record(40);
    EXPECT_EQ(browser.runView().readings(), expected.expected());
    EXPECT_EQ(browser.runView().run().uuid, m.runAt(1).uuid);

    // Going back needs no wait: the local list, the hidden column and the first title must be
    // there as soon as the click returns.
    labSwitch(browser)->click();
    EXPECT_FALSE(browser.model().showsLab());
    EXPECT_EQ(browser.model().rowCount(), 1);
    EXPECT_TRUE(list->isColumnHidden(RunListModel::Instrument));
    EXPECT_EQ(browser.windowTitle(), localTitle);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(LabBrowser, AServerAwayOrSilentIsToldInTheStatusLineAndTheLocalListComesBack) {
    // Accepts the connection and never answers: only the browser's own wait ends it.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    struct Case {
        const char* name;
        bool stopServer;
        const char* told;
    } const cases[] = {
        {"server stopped", true, "cannot be read"},
        {"server silent", false, "did not answer within 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the silent listener's port does not carry over.
        LabArchiveSettings s = settings();
        if (!c.stopServer) s.Port = silent.serverPort();
        frmRuns browser(local, dialogs);
        ASSERT_EQ(browser.openArchive(), QString());
        browser.setLab(s);
        // The wait is in milliseconds: 1000 here is the "1 s" that the silent case expects in the
        // status line.
        browser.setLabWait(1000);
        if (c.stopServer) server->stop();
        labSwitch(browser)->click();
        // The click returned before any answer: the window did not wait on the server.
        EXPECT_TRUE(browser.statusText().startsWith(QStringLiteral("Reading")))
            << browser.statusText().toStdString();
        // On failure the browser unchecks the switch itself, which marks the end of the attempt;
        // the status text is final only after that.
        EXPECT_TRUE(waitFor([&] { return !labSwitch(browser)->isChecked(); }, 15000));
        EXPECT_TRUE(browser.statusText().contains(QLatin1String(c.told)))
            << browser.statusText().toStdString();
        EXPECT_FALSE(browser.model().showsLab());
        EXPECT_EQ(browser.model().rowCount(), 1);
        EXPECT_TRUE(browser.windowTitle().contains(QDir::toNativeSeparators(local)));
        // The silent case talks to the other listener, so the server is brought back here for
        // whatever uses it next.
        if (c.stopServer) ASSERT_TRUE(server->start());
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(LabBrowser, TheLabsFaultIsToldInTheWindowsLanguage) {
    struct Case {
        const char* code;
        const char* told;
    } const cases[] = {
        {"de", "Die Labordatenbank \u201e%1\u201c auf 127.0.0.1:%2 kann nicht gelesen werden"},
        {"ja", "127.0.0.1:%2 \u306e\u30e9\u30dc\u30c7\u30fc\u30bf\u30d9\u30fc\u30b9\u300c%1\u300d"
               " \u3092\u8aad\u307f\u8fbc\u3081\u307e\u305b\u3093"},
    };
    server->stop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The language goes in before the browser is built, so that its texts are made in it. The
        // returned code is compared because it tells which language was really installed.
        ASSERT_EQ(installTranslations(*qApp, QString::fromLatin1(c.code)), QLatin1String(c.code));
        frmRuns browser(local, dialogs);
        ASSERT_EQ(browser.openArchive(), QString());
        browser.setLab(settings());
        labSwitch(browser)->click();
        EXPECT_TRUE(waitFor([&] { return !labSwitch(browser)->isChecked(); }, 15000));
        // The places are filled by number, not by position: the Japanese text has %2 before %1,
        // yet both languages get the database as %1 and the port as %2.
        const QString told = QString::fromUtf8(c.told).arg(database).arg(server->port());
        EXPECT_TRUE(browser.statusText().contains(told)) << browser.statusText().toStdString();
    }
    // The translation applies to the whole application, so English is put back for the tests that
    // follow in the same process.
    installTranslations(*qApp, QStringLiteral("en"));
    ASSERT_TRUE(server->start());
}

} // namespace
