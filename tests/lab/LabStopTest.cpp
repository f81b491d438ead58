// SPDX-License-Identifier: GPL-3.0-or-later
// Stopping the replicator while the server hangs mid-batch: prompt, and nothing lost or doubled.
#include "LabFixture.h"
#include "lab/core/LabReplicator.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <csignal>
#include <thread>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Whether a connection that the server at 127.0.0.1:`port` accepted holds bytes its process
// has not read: a request waits for a backend that does not answer.
bool requestUnread(quint16 port) {
    QFile f(QStringLiteral("/proc/net/tcp"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.readLine(); // the heading
    while (!f.atEnd()) {
        const QList<QByteArray> field = f.readLine().simplified().split(' ');
        if (field.size() < 5 || field[3] != "01") continue; // established only
        bool ok = false;
        const uint local = field[1].mid(field[1].indexOf(':') + 1).toUInt(&ok, 16);
        const uint unread = field[4].mid(field[4].indexOf(':') + 1).toUInt(nullptr, 16);
        if (ok && local == port && unread > 0) return true;
    }
    return false;
}

} // namespace

TEST_F(LabTest, StoppingWhileTheServerHangsMidBatchIsPromptAndTheBatchGoesAgainOnce) {
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    Recording r(path);
    r.record(500);
    const LabReplicator::Timing timing{50, 50, 200, 5};
    qint64 sent = 0;
    bool done = false;
    const auto watch = [&](LabReplicator& replicator) {
        QObject::connect(&replicator, &LabReplicator::passed,
                         [&](qint64 readings, bool complete, bool) {
                             sent += readings;
                             done = complete;
                         });
    };
    auto first = std::make_unique<LabReplicator>(settings(), QStringLiteral("bay-3"), path, timing);
    watch(*first);
    first->start();
    ASSERT_TRUE(waitFor([&] { return sent == 500 && done; }));

    // The backend serving the replicator's open connection stops; its machine still answers,
    // so the connection stays alive and no timeout of the client's runs out.
    const qint64 backend =
        count(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = 'tamrix_writer'"
                             " AND datname = current_database()"));
    ASSERT_GT(backend, 0);
    ASSERT_EQ(::kill(pid_t(backend), SIGSTOP), 0);
    std::atomic<bool> stopped{false};
    // Resumes it should stop() hang, so that a fault fails the test instead of hanging it.
    std::thread watchdog([&] {
        const QDeadlineTimer deadline(12000);
        while (!stopped && !deadline.hasExpired()) QThread::msleep(20);
        ::kill(pid_t(backend), SIGCONT);
    });
    r.record(1500);
    r.end();
    // A pass takes the new readings and does not come back: the batch hangs, its request
    // unread by the stopped backend. Passes before it found nothing new and sent nothing.
    EXPECT_TRUE(waitFor([&] { return requestUnread(server->port()); }, 10000))
        << "no batch went to the stopped backend";
    waitFor([] { return false; }, 300);
    EXPECT_EQ(sent, 500) << "readings were sent while the server was stopped";

    QElapsedTimer clock;
    clock.start();
    const bool ended = first->stop();
    const qint64 took = clock.elapsed();
    stopped = true;
    watchdog.join();
    ::kill(pid_t(backend), SIGCONT);
    EXPECT_LT(took, 10000) << "stop() waited for the hung server";
    EXPECT_TRUE(ended) << "the thread was left hanging";
    first.reset();

    // What was cut off goes again with a new replicator, once.
    sent = 0;
    done = false;
    LabReplicator second(settings(), QStringLiteral("bay-3"), path, timing);
    watch(second);
    second.start();
    ASSERT_TRUE(waitFor([&] { return done && sent > 0; }));
    second.stop();
    EXPECT_EQ(sent, 1500);
    EXPECT_EQ(readingsOf(r.run.uuid), r.expected());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM readings")), 2000);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM events")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM runs")), 1);
}
