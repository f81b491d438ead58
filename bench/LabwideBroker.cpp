// SPDX-License-Identifier: GPL-3.0-or-later
// The broker away for 10 minutes of 4 Hz readings (2,400 of them, recorded pressed in time
// while it is away), then back, while the main thread goes on filing a reading each 250 ms
// tick: how long until the backlog has drained, whether every reading arrived once after
// dropping duplicates by seq and in order, and the live readings' pace meanwhile, as a
// subscriber of its own process sees them.
#include "LabwideBroker.h"

#include "ArchiveBench.h"
#include "BrokerProcess.h"
#include "MqttSubscriber.h"
#include "commands/Instrument.h"
#include "lab/core/ArchiveBacklog.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/MqttPublisher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace tamrix::bench {

namespace {

constexpr int Away = 2400; // 10 minutes at 4 Hz
const QString Root = QStringLiteral("tamrix/bench");

Readings readingsAt(qint64 n) {
    Readings r;
    r.Elapsed = double(n) * 0.25;
    for (int k = 1; k <= 6; ++k) {
        r.Freq[k] = 5.9e6 - double(n) * 0.5;
        r.Rate[k] = 1.5 + 0.01 * k;
        r.Thick[k] = double(n) / 1000.0;
    }
    r.AvgRate = 1.5;
    r.AvgThick = double(n) / 1000.0;
    return r;
}

} // namespace

int brokerHalf(QCoreApplication& app) {
    QTemporaryDir dir;
    fakes::BrokerProcess broker(dir.path());
    fakes::MqttSubscriber sub;
    if (!broker.start(broker.persistence()) ||
        !sub.start(broker.port(), Root + QStringLiteral("/reading"), QStringLiteral("bench"))) {
        std::printf("labwide_bench: mosquitto did not start\n");
        return 1;
    }
    SystemClock clock;
    QtEventPump pump;
    RunStore store;
    if (const QString e =
            store.open(dir.filePath(QStringLiteral("Runs.sqlite")), RunStore::Access::Record);
        !e.isEmpty()) {
        std::printf("labwide_bench: archive: %s\n", qPrintable(e));
        return 1;
    }
    ArchiveBacklog backlog(store);
    MqttPublisher publisher(clock, pump);
    publisher.useBacklog(&backlog);
    MqttSettings s;
    s.Enable = 1;
    s.Port = broker.port();
    s.InstrumentId = QStringLiteral("bench");
    s.ReadingsHz = 0; // every reading
    auto spin = [&](int ms, const std::function<bool()>& until) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !until()) app.processEvents(QEventLoop::WaitForMoreEvents, 20);
        return until();
    };
    publisher.configure(s);
    if (!spin(10000, [&] { return publisher.state().phase == BrokerState::Connected; })) return 1;

    RunInfo run;
    run.started = QDateTime::currentDateTimeUtc().addSecs(-Away / 4);
    run.sensorCount = 6;
    store.beginRun(run);
    qint64 filed = 0;
    auto file = [&] {
        const Readings r = readingsAt(filed);
        publisher.publishReading(r, 6, QStringLiteral("running"), r.Elapsed);
        ReadingRow row = ReadingRow::of(r, 6, 63);
        row.elapsed = r.Elapsed;
        store.appendReading(row);
        ++filed;
    };
    broker.stop();
    spin(10000, [&] { return publisher.state().phase == BrokerState::Away; });
    for (int k = 0; k < Away; ++k) {
        file();
        if (k % 4 == 3) store.flush();
    }
    store.flush();
    std::printf("broker away: %d readings (10 minutes at 4 Hz, recorded pressed in time) wait "
                "in the run archive\n",
                Away);

    // The live ticks go on from here, each filing one reading, as the window does.
    std::vector<double> tickMs, lateMs;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (sinceTick.isValid()) lateMs.push_back(double(sinceTick.elapsed()) - 250.0);
        sinceTick.start();
        QElapsedTimer t;
        t.start();
        file();
        store.flushIfDue(double(t.msecsSinceReference()) / 1000.0);
        tickMs.push_back(double(t.nsecsElapsed()) / 1e6);
    });
    if (!broker.restart() || !sub.sync()) return 1;
    QElapsedTimer back;
    back.start();
    tick.start();
    // Arrival times at the subscriber: replayed and live apart.
    std::set<qint64> seen;
    std::vector<std::pair<qint64, qint64>> liveArrivals; // seq, ms since back
    qint64 drained = -1, lastReplay = -1, lastLive = -1;
    int duplicates = 0, outOfOrder = 0, replays = 0;
    size_t read = 0;
    auto collect = [&] {
        const auto& msgs = sub.messages();
        for (; read < msgs.size(); ++read) {
            const QJsonObject o = msgs[read].json();
            const qint64 seq = qint64(o.value("seq").toDouble(-1));
            const bool replay = o.value("replay").toBool();
            qint64& last = replay ? lastReplay : lastLive;
            if (seq <= last) ++outOfOrder;
            last = std::max(last, seq);
            replays += replay;
            if (!seen.insert(seq).second) ++duplicates;
            if (!replay) liveArrivals.emplace_back(seq, back.elapsed());
        }
        // The backlog is in once every seq below Away has come.
        if (drained < 0 && qint64(seen.size()) >= Away &&
            std::distance(seen.begin(), seen.lower_bound(Away)) == Away && *seen.begin() == 0)
            drained = back.elapsed();
        return drained >= 0;
    };
    spin(60000, collect);
    // Some live ticks more, to see their pace after the drain too.
    spin(2000, [] { return false; });
    tick.stop();
    spin(3000, [&] {
        collect();
        return qint64(seen.size()) == filed;
    });
    collect();
    double largestGap = 0;
    for (size_t k = 1; k < liveArrivals.size(); ++k)
        if (drained < 0 || liveArrivals[k].second <= drained)
            largestGap =
                std::max(largestGap, double(liveArrivals[k].second - liveArrivals[k - 1].second));
    const bool complete =
        qint64(seen.size()) == filed && *seen.begin() == 0 && *std::prev(seen.end()) == filed - 1;
    std::printf("broker back: backlog of %d drained in %.2f s (goal: <= 30 s); %lld readings "
                "filed in all, %zu distinct seqs arrived (%s), %d duplicates dropped by seq, "
                "%d out of order, %d marked replay\n",
                Away, double(drained) / 1000.0, static_cast<long long>(filed), seen.size(),
                complete ? "every one, once" : "NOT all", duplicates, outOfOrder, replays);
    std::printf("live readings while the backlog drained: %zu, largest gap between two at the "
                "subscriber %.0f ms (goal: 4 Hz, 250 ms); main thread's tick p99 %.3f ms, "
                "longest %.3f ms; timer late by at most %.1f ms\n",
                liveArrivals.size(), largestGap, percentile(tickMs, 0.99),
                tickMs.empty() ? 0.0 : *std::max_element(tickMs.begin(), tickMs.end()),
                lateMs.empty() ? 0.0 : *std::max_element(lateMs.begin(), lateMs.end()));
    publisher.finish();
    return complete && drained >= 0 && outOfOrder == 0 ? 0 : 1;
}

} // namespace tamrix::bench
