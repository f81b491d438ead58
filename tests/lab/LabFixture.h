// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchiveFixture.h"
#include "PgServer.h"
#include "ScratchDir.h"
#include "archive/core/RunStore.h"
#include "monitor/core/LabArchiveSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace tamrix::fakes {

// One PostgreSQL server for the tests of a suite; each test has a database of its own, made
// from the packaged SQL, with the writer's password in a file of the test's scratch folder.
class LabTest : public ::testing::Test {
public:
    // Tests that change the role's password put this one back, and it is also searched for in what
    // is told, where it must not appear.
    static constexpr const char* WriterPassword = "writer-pw-7f3a";

    // An ASSERT that fails here only leaves this function, so SetUp looks at the server again
    // before each test.
    static void SetUpTestSuite() {
        server = new PgServer;
        ASSERT_TRUE(server->initialised());
        ASSERT_TRUE(server->start());
        bool ok = false;
        // readingsOf logs in as postgres over TCP with this password, and so does the test that
        // lets the superuser make the tables.
        server->sql(QStringLiteral("ALTER ROLE postgres PASSWORD '%1'")
                        .arg(QLatin1String(PgServer::AdminPassword)),
                    QStringLiteral("postgres"), &ok);
        ASSERT_TRUE(ok);
    }
    static void TearDownTestSuite() {
        delete server;
        // Null again after the suite, so that a later suite whose setup failed is caught by SetUp
        // instead of using a deleted server.
        server = nullptr;
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(server && server->port());
        // Twelve hexadecimal digits of a fresh UUID after "lab_" keep tests on the shared server
        // apart. With only letters, digits and the underscore, the name can stand unquoted in
        // CREATE DATABASE.
        database =
            QStringLiteral("lab_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        bool ok = false;
        // Sent while connected to the postgres database, because the new one does not exist until
        // this has run.
        server->sql(QStringLiteral("CREATE DATABASE %1").arg(database), QStringLiteral("postgres"),
                    &ok);
        ASSERT_TRUE(ok);
        const QString sql = server->file(QStringLiteral("tamrix-lab.sql"), packagedSql());
        const QByteArray out = server->psql({QStringLiteral("-f"), sql}, database, &ok);
        ASSERT_TRUE(ok) << out.toStdString();
        // Roles in PostgreSQL belong to the whole server, not to one database. The password is
        // therefore set before each test, whatever an earlier test on the same server left behind.
        server->sql(QStringLiteral("ALTER ROLE tamrix_writer PASSWORD '%1'")
                        .arg(QLatin1String(WriterPassword)),
                    database, &ok);
        ASSERT_TRUE(ok);
        passwordFile = dir.write(QStringLiteral("lab.pw"), QByteArray(WriterPassword) + '\n');
        // Only the owner may read the file: the replicator refuses a password file that others can
        // read, as the refused login test shows.
        QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Built anew at each call, so a test can change its copy, such as TLS, User or Database,
    // without touching the next one.
    LabArchiveSettings settings() const {
        LabArchiveSettings s;
        s.Enable = 1;
        s.Host = QStringLiteral("127.0.0.1");
        s.Port = server->port();
        s.Database = database;
        s.User = QStringLiteral("tamrix_writer");
        s.PasswordFile = passwordFile;
        return s;
    }

    // The path is compiled in, so the tests can run from any folder. A file that cannot be opened
    // gives empty bytes here, not an error.
    static QByteArray packagedSql() {
        QFile f(QStringLiteral(TAMRIX_SOURCE_DIR "/packaging/postgresql/tamrix-lab.sql"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // One number from the test's database, as the superuser; -1 when it cannot be read.
    qint64 count(const QString& sql) const {
        bool ok = false;
        const QByteArray out = server->sql(sql, database, &ok);
        // No count can be -1, so a failed query cannot pass for an empty table.
        return ok ? out.toLongLong() : -1;
    }
    qint64 labReadings(const QString& uuid) const {
        return count(QStringLiteral("SELECT count(*) FROM readings WHERE run = '%1'").arg(uuid));
    }

    // The run's readings as the lab holds them, read as the superuser through QPSQL.
    std::vector<ReadingRow> readingsOf(const QString& uuid) const {
        // Stays empty when the login or the query fails, which a comparison with a recorded run
        // then reports as a difference.
        std::vector<ReadingRow> out;
        const QString name = QStringLiteral("check-") + database;
        {
            // The connection and the query live in this scope because Qt wants every user of a
            // connection gone before removeDatabase. The name is made from the test's database.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(server->port());
            db.setDatabaseName(database);
            if (db.open(QStringLiteral("postgres"), QLatin1String(PgServer::AdminPassword))) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(QStringLiteral(
                    "SELECT t, avg_rate, avg_thick, r1, h1, f1, r2, h2, f2, r3, h3, f3, r4, h4,"
                    " f4, r5, h5, f5, r6, h6, f6, current FROM readings WHERE run = ? ORDER BY n"));
                q.addBindValue(uuid);
                if (q.exec())
                    while (q.next()) {
                        ReadingRow r;
                        auto v = [&](int i) -> std::optional<double> {
                            return q.value(i).isNull() ? std::nullopt
                                                       : std::optional(q.value(i).toDouble());
                        };
                        r.elapsed = q.value(0).toDouble();
                        r.avgRate = q.value(1).toDouble();
                        r.avgThick = v(2);
                        for (int j = 0; j < ReadingRow::Sensors; ++j) {
                            // Three columns come before the sensors and each sensor takes three.
                            // The first sensor is in columns 3, 4 and 5, the sixth in 18, 19 and
                            // 20, which leaves 21 for current. A change to the SELECT list must
                            // keep to this.
                            r.rate[size_t(j)] = v(3 + 3 * j);
                            r.thick[size_t(j)] = v(4 + 3 * j);
                            r.freq[size_t(j)] = v(5 + 3 * j);
                        }
                        if (!q.value(21).isNull()) r.current = q.value(21).toInt();
                        out.push_back(r);
                    }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }

    // Runs the event loop until `done` holds or `ms` have passed.
    static bool waitFor(const std::function<bool()>& done, int ms = 60000) {
        const QDeadlineTimer deadline(ms);
        // The condition is looked at before the deadline, so one that already holds returns true
        // even with no time left.
        while (!done()) {
            if (deadline.hasExpired()) return false;
            // Events are handled between looks, so timers and queued signals of this thread go on
            // while the test waits.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return true;
    }

    // Shared by the suites built on this fixture; each makes its own server and deletes it at its
    // end.
    static inline PgServer* server = nullptr;
    ScratchDir dir;
    QString database;
    QString passwordFile;
};

// A run being recorded into a scratch archive, as the window's recorder writes it.
struct Recording {
    RunStore store;
    RunInfo run = madeUpRun();
    // Both the number of the next reading and the count so far. It carries on from one call of
    // record to the next, so the numbers have no gaps.
    qint64 next = 0;

    explicit Recording(const QString& path) {
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(store.open(path, RunStore::Access::Record), QString());
        EXPECT_EQ(store.beginRun(run), QString());
    }
    // `n` more readings, an event with every hundredth, committed as the recorder would.
    void record(int n) {
        for (int i = 0; i < n; ++i, ++next) {
            store.appendReading(madeUpReading(next));
            // Reading 0 has an event too, so 2500 readings bring 25 events and 2501 would bring
            // 26. The event's text is the reading's number, and its time is a quarter of that:
            // number 2400 stands at 600 seconds.
            if (next % 100 == 0)
                store.addEvent({double(next) / 4, QStringLiteral("note"), QString::number(next)});
            // Flushes after readings 249, 499 and so on; the flush after the loop commits the
            // rest, so a sender can find all of them once record returns.
            if (next % 250 == 249) {
                EXPECT_EQ(store.flush(), QString());
            }
        }
        EXPECT_EQ(store.flush(), QString());
    }
    void end() {
        // Readings count as 250 ms apart, so a run of 2500 ends 625 seconds after its start.
        EXPECT_EQ(store.endRun(RunEndReason::Stop, run.started.addMSecs(next * 250)), QString());
    }
    // Made again from the numbers instead of read from the archive, so a fault in storing shows as
    // well as one in sending.
    std::vector<ReadingRow> expected() const {
        std::vector<ReadingRow> out;
        for (qint64 n = 0; n < next; ++n) out.push_back(madeUpReading(n));
        return out;
    }
};

} // namespace tamrix::fakes
