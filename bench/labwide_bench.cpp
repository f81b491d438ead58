// SPDX-License-Identifier: GPL-3.0-or-later
// The lab archive's figures beside its goals: PostgreSQL away for the whole of a 2-hour 4 Hz
// 6-sensor run (28,800 readings waiting in the run archive), then back: the time until the run
// is complete in the lab's database, and the longest 250 ms tick of the main thread, which
// records the next run into the same archive meanwhile, while the replicator's thread sends.
// The replicator is built and started as the window builds and starts it (ProgramLab), its
// notices going to a recording stand-in for the window's boxes.
// `labwide_bench [AWAY_SECONDS]`: how long the server stays away before it comes back
// (default 20, so that the replicator's wait between tries has grown to its longest).
// The broker's half (LabwideBroker.cpp) runs first; `labwide_bench broker` runs it alone.
#include "ArchiveBench.h"
#include "FakeDialogs.h"
#include "LabwideBroker.h"
#include "PgServer.h"
#include "app/ProgramLab.h"
#include "archive/core/RunStore.h"
#include "lab/core/LabReplicator.h"
#include "lab/core/LabSender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tamrix;
using namespace tamrix::bench;
using fakes::PgServer;

namespace {

RunInfo runInfo() {
    RunInfo r;
    r.started = QDateTime(QDate(2026, 3, 14), QTime(8, 0), Qt::UTC);
    r.sensorCount = 6;
    r.film = {
        1, QStringLiteral("FILM001 "), QStringLiteral("Aluminum"), 2.7, 100, 1.08, 1.5, 0.25, 90,
        63};
    r.sys = SysParams::defaults();
    return r;
}

[[noreturn]] void die(const char* what, const QString& why = {}) {
    std::printf("labwide_bench: %s %s\n", what, qPrintable(why));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool brokerOnly = argc > 1 && QByteArray(argv[1]) == "broker";
    const int awaySeconds = argc > 1 && !brokerOnly ? std::atoi(argv[1]) : 20;
    printLoad();
    const int brokerFailed = brokerHalf(app);
    if (brokerOnly) {
        printLoad();
        return brokerFailed;
    }

    PgServer server;
    if (!server.initialised() || !server.start()) die("PostgreSQL did not start");
    bool ok = false;
    server.sql(QStringLiteral("CREATE DATABASE tamrix"), QStringLiteral("postgres"), &ok);
    QFile sqlFile(QStringLiteral(TAMRIX_SOURCE_DIR "/packaging/postgresql/tamrix-lab.sql"));
    if (!ok || !sqlFile.open(QIODevice::ReadOnly)) die("no lab database");
    server.psql({QStringLiteral("-f"), server.file(QStringLiteral("lab.sql"), sqlFile.readAll())},
                QStringLiteral("tamrix"), &ok);
    server.sql(QStringLiteral("ALTER ROLE tamrix_writer PASSWORD 'bench-pw'"),
               QStringLiteral("tamrix"), &ok);
    if (!ok) die("the lab's tables and roles could not be made");
    server.stop(); // away from before the run to after it

    QTemporaryDir dir;
    const QString pw = dir.filePath(QStringLiteral("lab.pw"));
    {
        QFile f(pw);
        if (!f.open(QIODevice::WriteOnly)) die("no password file");
        f.write("bench-pw\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    LabArchiveSettings s;
    s.Enable = 1;
    s.Port = server.port();
    s.PasswordFile = pw;

    const QString path = dir.filePath(QStringLiteral("Runs.sqlite"));
    RunStore recorder;
    if (const QString e = recorder.open(path, RunStore::Access::Record); !e.isEmpty())
        die("archive:", e);
    RunInfo run = runInfo();
    recorder.beginRun(run);
    constexpr int Readings = 28800;
    for (qint64 n = 0; n < Readings; ++n) {
        recorder.appendReading(reading(n));
        recorder.flushIfDue(double(n) / 4.0);
    }
    recorder.endRun(RunEndReason::Stop, run.started.addSecs(7200));
    std::printf("archive: a 2-hour run of %d readings waits for the lab's database\n", Readings);

    // The next run is recorded by the main thread's 250 ms tick, as the window does.
    RunInfo live = runInfo();
    live.started = run.started.addSecs(7300);
    recorder.beginRun(live);
    QElapsedTimer clock;
    clock.start();
    std::vector<double> ticksAway, ticksDraining;
    bool draining = false;
    qint64 liveN = 0;
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QElapsedTimer t;
        t.start();
        recorder.appendReading(reading(liveN++));
        recorder.flushIfDue(double(clock.elapsed()) / 1000.0);
        (draining ? ticksDraining : ticksAway).push_back(double(t.nsecsElapsed()) / 1e6);
    });
    tick.start();

    fakes::FakeDialogs dialogs;
    QObject window;
    ProgramLab lab(dialogs, &window);
    if (!lab.start(s, QStringLiteral("bench"), path)) die("the replicator did not start");
    qint64 reconnected = -1;
    QElapsedTimer back;
    QObject::connect(lab.replicator(), &LabReplicator::passed, [&](qint64, bool, bool connected) {
        if (connected && reconnected < 0 && back.isValid()) reconnected = back.elapsed();
    });

    auto spin = [&](int ms, const std::function<bool()>& until) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !(until && until()))
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    spin(awaySeconds * 1000, {});
    if (!server.start()) die("PostgreSQL did not come back");
    back.start();
    draining = true;
    qint64 arrived = -1;
    // Polled from a process of its own, so that the figure is the server's view.
    QTimer poll;
    poll.setInterval(200);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        bool okCount = false;
        const QByteArray n =
            server.sql(QStringLiteral("SELECT count(*) FROM runs WHERE uuid = '%1'").arg(run.uuid),
                       QStringLiteral("tamrix"), &okCount);
        if (okCount && n.toInt() == 1 && arrived < 0) arrived = back.elapsed();
    });
    poll.start();
    spin(120000, [&] { return arrived >= 0; });
    poll.stop();
    tick.stop();
    lab.stop();
    recorder.endRun(RunEndReason::Stop, live.started.addSecs(60));

    const QByteArray inLab =
        server.sql(QStringLiteral("SELECT count(*) FROM readings WHERE run = '%1'").arg(run.uuid),
                   QStringLiteral("tamrix"));
    std::printf("lab database away %d s, then back: the run complete in it after %.1f s "
                "(%s of %d readings) (goal: <= 60 s): %.1f s until the replicator's next try "
                "found it, %.1f s sending\n",
                awaySeconds, double(arrived) / 1000.0, inLab.constData(), Readings,
                double(reconnected) / 1000.0, double(arrived - reconnected) / 1000.0);
    std::printf("main thread's 250 ms tick (records the next run): while away %zu ticks, "
                "longest %.3f ms; while the backlog drained %zu ticks, p99 %.3f ms, longest "
                "%.3f ms (goal: <= 5 ms)\n",
                ticksAway.size(),
                ticksAway.empty() ? 0.0 : *std::max_element(ticksAway.begin(), ticksAway.end()),
                ticksDraining.size(), percentile(ticksDraining, 0.99),
                ticksDraining.empty()
                    ? 0.0
                    : *std::max_element(ticksDraining.begin(), ticksDraining.end()));
    int told = 0;
    for (const auto& m : dialogs.messages) {
        ++told;
        std::printf("told: %s\n", qPrintable(m.text));
    }
    std::printf("told while away: %d (a server away is waited out in silence)\n", told);
    printLoad();
    return arrived >= 0 && !brokerFailed ? 0 : 1;
}
