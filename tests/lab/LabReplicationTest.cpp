// SPDX-License-Identifier: GPL-3.0-or-later
// The run archive copied into a real PostgreSQL 15: complete, once, whatever happens to the
// server on the way; what the lab's roles may do; and what is told when the login is refused.
#include "LabFixture.h"
#include "lab/core/LabReplicator.h"
#include "lab/core/LabSender.h"

#include <QFile>

using namespace tamrix;
using namespace tamrix::fakes;

// One archive holds a run that was ended and one that was only closed. It is sent twice, and then
// a copy of it is sent that knows nothing of either sending.
TEST_F(LabTest, RunsLandCompleteAndASecondCopyOfTheArchiveAddsNothing) {
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    QString ended, open;
    {
        Recording first(path);
        first.record(2500);
        first.end();
        ended = first.run.uuid;
        RunInfo second = madeUpRun(QStringLiteral("GOLD    "), QStringLiteral("Gold"));
        ASSERT_EQ(first.store.beginRun(second), QString());
        open = second.uuid;
        // These readings go straight to the store and not through record, so the second run has no
        // events and the total stays at 25.
        for (qint64 n = 0; n < 30; ++n) first.store.appendReading(madeUpReading(n, 2));
        ASSERT_EQ(first.store.flush(), QString());
        first.store.close(); // ends the second run as closed
    }
    // Copied before the first sending, so the copy still holds every reading as unsent.
    ASSERT_TRUE(QFile::copy(path, dir.path(QStringLiteral("copy.sqlite"))));

    LabSender sender(settings(), QStringLiteral("bay-3"), path);
    // One call sends the whole archive: 2500 readings of the first run and 30 of the second make
    // 2530.
    const LabSender::Pass pass = sender.send();
    EXPECT_EQ(pass.failure, LabFailure::None) << pass.reason.toStdString();
    EXPECT_TRUE(pass.done);
    EXPECT_EQ(pass.readings, 2530);
    EXPECT_EQ(pass.events, 25);
    EXPECT_EQ(pass.runs, 2);
    std::vector<ReadingRow> expected;
    for (qint64 n = 0; n < 2500; ++n) expected.push_back(madeUpReading(n));
    EXPECT_EQ(readingsOf(ended), expected);
    EXPECT_EQ(labReadings(open), 30);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM events WHERE text = '2400'")), 1);
    // The second run of this archive must arrive as number 2 and with the reason close, although
    // endRun was not called for it here.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM runs WHERE instrument = 'bay-3' AND material = 'Gold'"
                  " AND end_reason = 'close' AND local_id = 2")),
              1);
    // count reads whole numbers only, so the value is multiplied by ten: 97.5 in the JSON comes
    // back as 975.
    EXPECT_EQ(count(QStringLiteral("SELECT (system_params->>'Tool3')::float * 10 FROM runs"
                                   " WHERE uuid = '%1'")
                        .arg(ended)),
              975);
    // Everything went: a second pass has nothing to do.
    const LabSender::Pass again = sender.send();
    EXPECT_TRUE(again.done);
    EXPECT_EQ(again.readings, 0);

    // The copy's cursor says nothing went, as after an answer lost on the way: all of it is
    // sent again, taken without a fault, and nothing is in the lab twice.
    LabSender copy(settings(), QStringLiteral("bay-3"), dir.path(QStringLiteral("copy.sqlite")));
    const LabSender::Pass resent = copy.send();
    EXPECT_EQ(resent.failure, LabFailure::None) << resent.reason.toStdString();
    // The pass counts what it sent, not what the lab added; the tables below keep their first
    // counts.
    EXPECT_EQ(resent.readings, 2530);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM readings")), 2530);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM events")), 25);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM runs")), 2);
}

// Rows are sent first, so that the refused statements have something to change or delete.
TEST_F(LabTest, TheWritingRoleAddsButNeitherChangesNorDeletesAndTheReaderOnlyReads) {
    Recording r(dir.path(QStringLiteral("Runs.sqlite")));
    r.record(10);
    r.end();
    LabSender sender(settings(), QStringLiteral("bay-3"), r.store.path());
    ASSERT_EQ(sender.send().failure, LabFailure::None);
    struct Case {
        const char* role;
        const char* statement;
        bool allowed;
    } cases[] = {
        {"tamrix_writer", "SELECT count(*) FROM readings", true},
        {"tamrix_writer", "DELETE FROM readings", false},
        {"tamrix_writer", "DELETE FROM runs", false},
        {"tamrix_writer", "UPDATE runs SET notes = 'x'", false},
        {"tamrix_writer", "UPDATE readings SET avg_rate = 0", false},
        {"tamrix_writer", "TRUNCATE events", false},
        {"tamrix_writer", "DROP TABLE events", false},
        {"tamrix_reader", "SELECT count(*) FROM runs", true},
        {"tamrix_reader", "INSERT INTO events VALUES ('x', gen_random_uuid(), 1, 0, 'note', '')",
         false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        // SET ROLE goes in the same call as the statement, so the superuser's session runs it with
        // the rights of that role, and neither role has to log in.
        const QByteArray out =
            server->sql(QStringLiteral("SET ROLE %1; %2")
                            .arg(QLatin1String(c.role), QLatin1String(c.statement)),
                        database, &ok);
        EXPECT_EQ(ok, c.allowed) << c.role << ": " << c.statement << ": " << out.toStdString();
        if (!c.allowed) {
            // Failing is not enough: a misspelt table would fail too. DROP TABLE is refused with
            // "must be owner", which is PostgreSQL's wording for what only an owner may do.
            EXPECT_TRUE(out.contains("permission denied") || out.contains("must be owner"))
                << out.toStdString();
        }
    }
    // Counted as the superuser after all the cases: the ten readings are still there.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM readings")), 10);
}

// One replicator runs through the whole test while only the password file changes under it: first
// open to others, then wrong, then right. It has to pick up each change without being started
// again.
TEST_F(LabTest, ARefusedLoginIsToldOnceRetriedAndTheRunGoesOnceMended) {
    // The password file first lets others read it, then holds a wrong password.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    Recording r(dir.path(QStringLiteral("Runs.sqlite")));
    r.record(500);
    r.end();
    LabReplicator replicator(settings(), QStringLiteral("bay-3"), r.store.path(), {20, 20, 100, 5});
    QStringList told;
    int failedPasses = 0;
    bool done = false;
    QObject::connect(&replicator, &LabReplicator::told, [&](const QString& m) { told << m; });
    QObject::connect(&replicator, &LabReplicator::passed,
                     [&](qint64, bool complete, bool connected) {
                         failedPasses += connected ? 0 : 1;
                         done = complete;
                     });
    replicator.start();
    // Three failed passes show that it keeps trying; a single message after them shows that it
    // does not repeat itself.
    ASSERT_TRUE(waitFor([&] { return failedPasses >= 3; }, 20000));
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(QLatin1String("can be read by others"))) << told[0].toStdString();

    // Still refused, now by the server: the same outage, nothing told again.
    dir.write(QStringLiteral("lab.pw"), "not-the-password\n");
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    // Counted from zero again, so the wait below needs failures that come after the file was
    // changed.
    failedPasses = 0;
    ASSERT_TRUE(waitFor([&] { return failedPasses >= 3; }, 20000));
    EXPECT_EQ(told.size(), 1);
    // The archive keeps the run while the login is refused, and no part of it reaches the lab.
    EXPECT_EQ(labReadings(r.run.uuid), 0);

    dir.write(QStringLiteral("lab.pw"), QByteArray(WriterPassword) + '\n');
    ASSERT_TRUE(waitFor([&] { return done; }));
    replicator.stop();
    EXPECT_EQ(labReadings(r.run.uuid), 500);
    EXPECT_EQ(told.size(), 1);
    // What is told can end up on a screen or in a log, so the password must not be in it.
    for (const QString& m : told) EXPECT_FALSE(m.contains(QLatin1String(WriterPassword)));
}

// The server is restarted with a certificate made on the spot, and the same archive is tried with
// the check and without it.
TEST_F(LabTest, ACertificateTheSystemDoesNotVouchForIsToldOnceAndRetried) {
    ScratchDir keys;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), keys.path(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), keys.path(QStringLiteral("cert.pem"))});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0);
    const QString cert =
        server->file(QStringLiteral("cert.pem"), keys.read(QStringLiteral("cert.pem")));
    const QString key =
        server->file(QStringLiteral("key.pem"), keys.read(QStringLiteral("key.pem")));
    // The server has to be down before it can be started with other options.
    server->stop();
    ASSERT_TRUE(server->start({QStringLiteral("ssl=on"), QStringLiteral("ssl_cert_file=") + cert,
                               QStringLiteral("ssl_key_file=") + key}));

    Recording r(dir.path(QStringLiteral("Runs.sqlite")));
    r.record(20);
    r.end();
    LabArchiveSettings tls = settings();
    tls.TLS = 1;
    LabReplicator replicator(tls, QStringLiteral("bay-3"), r.store.path(), {20, 20, 100, 5});
    QStringList told;
    int failedPasses = 0;
    QObject::connect(&replicator, &LabReplicator::told, [&](const QString& m) { told << m; });
    QObject::connect(&replicator, &LabReplicator::passed,
                     [&](qint64, bool, bool connected) { failedPasses += connected ? 0 : 1; });
    replicator.start();
    // Kept in a variable and asserted later: an ASSERT here would leave the test with the suite's
    // shared server still running with TLS on.
    const bool retried = waitFor([&] { return failedPasses >= 3; }, 20000);
    replicator.stop();
    // The same server is good enough without the check: the refusal was the certificate's.
    LabSender plain(settings(), QStringLiteral("bay-3"), r.store.path());
    const LabSender::Pass pass = plain.send();
    server->stop();
    // The server is put back before the checks, so the next test finds it without TLS however this
    // one ends.
    ASSERT_TRUE(server->start({QStringLiteral("ssl=off")}));
    ASSERT_TRUE(retried);
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(QLatin1String("its certificate did not pass the check")))
        << told[0].toStdString();
    EXPECT_EQ(pass.failure, LabFailure::None) << pass.reason.toStdString();
    EXPECT_EQ(labReadings(r.run.uuid), 20);
}

// The second database is made without the packaged SQL, and the same archive is offered to it
// first by the writer and then by the superuser.
TEST_F(LabTest, AnEmptyDatabaseGetsItsTablesWhenTheRoleMayMakeThem) {
    bool ok = false;
    const QString empty = database + QStringLiteral("_empty");
    server->sql(QStringLiteral("CREATE DATABASE %1").arg(empty), QStringLiteral("postgres"), &ok);
    ASSERT_TRUE(ok);
    Recording r(dir.path(QStringLiteral("Runs.sqlite")));
    r.record(120);
    r.end();
    LabArchiveSettings owner = settings();
    owner.Database = empty;
    // The writer may not create tables: told, and nothing is lost.
    EXPECT_NE(LabSender(owner, QStringLiteral("bay-3"), r.store.path()).send().failure,
              LabFailure::None);
    owner.User = QStringLiteral("postgres");
    // Written without a newline at the end, unlike the writer's file in SetUp; both forms must log
    // in.
    const QString pw = dir.write(QStringLiteral("owner.pw"), PgServer::AdminPassword);
    QFile::setPermissions(pw, QFile::ReadOwner | QFile::WriteOwner);
    owner.PasswordFile = pw;
    const LabSender::Pass pass = LabSender(owner, QStringLiteral("bay-3"), r.store.path()).send();
    EXPECT_EQ(pass.failure, LabFailure::None) << pass.reason.toStdString();
    // All 120 go now, so the failed try before it marked none of them as sent.
    EXPECT_EQ(pass.readings, 120);
    // Asked of the server directly, because count looks in the test's own database and not in the
    // empty one.
    EXPECT_EQ(server->sql(QStringLiteral("SELECT count(*) FROM readings"), empty, &ok), "120");
    EXPECT_EQ(server->sql(QStringLiteral("SELECT count(*) FROM runs"), empty, &ok), "1");
}
