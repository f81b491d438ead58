// SPDX-License-Identifier: GPL-3.0-or-later
// The broker away while a run is recorded, against a real mosquitto on 127.0.0.1: what it did
// not take comes from the run archive once it is back, marked as replayed, and after dropping
// duplicates by seq every reading is there once; what outgrew BacklogHours is dropped and told.
#include "BrokerProcess.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "commands/Instrument.h"
#include "lab/core/ArchiveBacklog.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/MqttPublisher.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

constexpr int BoundMs = 30000;
const QString Root = QStringLiteral("tamrix/bay-3");

enum class Outage { Stopped, Killed };
enum class Scenario { MidRun, RunEndsMeanwhile };

struct Cell {
    Outage outage;
    Scenario scenario;
};

struct BrokerBacklog : ::testing::Test {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker{dir.path(QStringLiteral("broker"))};
    SystemClock clock;
    QtEventPump pump;
    RunStore store;
    ArchiveBacklog backlog{store};
    MqttPublisher publisher{clock, pump};
    MqttSubscriber sub;
    RunInfo run;
    int filed = 0;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("broker"))));
        ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Record),
                  QString());
        publisher.useBacklog(&backlog);
        // Its log tells which messages it confirmed.
        ASSERT_TRUE(broker.start(broker.persistence() +
                                 "autosave_interval 1\nlog_dest stderr\nlog_type all\n"));
        // A subscriber whose session the broker keeps across its restart.
        ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#"), QStringLiteral("lab")));
    }
    void connect(double backlogHours = 24) {
        MqttSettings s;
        s.Enable = 1;
        s.Port = broker.port();
        s.InstrumentId = QStringLiteral("bay-3");
        s.ReadingsHz = 0;
        s.BacklogHours = backlogHours;
        ASSERT_EQ(publisher.configure(s), QString());
        ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Connected; }));
    }
    // The broker back just after a try of the publisher's, so that the subscriber is back
    // before the next try sends anything.
    void backSoon() {
        const int tries = publisher.connectAttempts();
        ASSERT_TRUE(waitFor([&] { return publisher.connectAttempts() > tries; }));
        ASSERT_TRUE(broker.restart());
        ASSERT_TRUE(sub.sync());
    }
    bool waitFor(const std::function<bool()>& done, int ms = BoundMs) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) pump.waitForEvents(20);
        return done();
    }
    void startRun() {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        run.started = now.addMSecs(-now.time().msec()); // whole seconds, as the recorder keeps
        run.sensorCount = 1;
        ASSERT_EQ(store.beginRun(run), QString());
        publisher.publishRunStart(1, FilmRecord{});
    }
    // `count` ticks of a run at 4 Hz, as the window files them: published, then recorded.
    void file(int count) {
        for (int k = 0; k < count; ++k, ++filed) {
            Readings r;
            r.Elapsed = filed * 0.25;
            r.AvgRate = r.Rate[1] = 1.5;
            r.AvgThick = r.Thick[1] = filed / 100.0;
            r.Freq[1] = 5.9e6;
            publisher.publishReading(r, 1, QStringLiteral("running"), r.Elapsed);
            ReadingRow row = ReadingRow::of(r, 1, 1);
            row.elapsed = r.Elapsed;
            store.appendReading(row);
            if (filed % 4 == 3) store.flush();
            pump.waitForEvents(5);
        }
        store.flush();
    }
    void endRun() {
        ASSERT_EQ(store.endRun(RunEndReason::Stop, QDateTime::currentDateTimeUtc()), QString());
        publisher.publishRunEnd(1, FilmRecord{}, {filed * 0.25, filed / 100.0, {}});
    }
    std::vector<MqttSubscriber::Message> on(const QString& subtopic) {
        std::vector<MqttSubscriber::Message> out;
        for (const auto& m : sub.messages())
            if (m.topic == Root + QLatin1Char('/') + subtopic) out.push_back(m);
        return out;
    }
    // The seqs that came, once each.
    std::set<qint64> seqs() {
        std::set<qint64> out;
        for (const auto& m : on(QStringLiteral("reading")))
            out.insert(qint64(m.json().value("seq").toDouble(-1)));
        return out;
    }
    // The seqs of the live readings the broker confirmed (or was about to), by its log: the
    // k-th reading it took from the program is seq k, as long as nothing went again.
    std::set<qint64> confirmedByBroker() {
        static const QRegularExpression mid(QStringLiteral("\\(.*\\bm(\\d+)[,)]"));
        std::map<QString, qint64> seqOf;
        std::set<qint64> out;
        for (const QString& line : QString::fromUtf8(broker.log()).split(QLatin1Char('\n'))) {
            const QString m = mid.match(line).captured(1);
            if (line.contains(QLatin1String("Received PUBLISH from tamrix-comm")) &&
                line.contains(QLatin1String("/reading'")))
                seqOf.emplace(m, qint64(seqOf.size()));
            else if (line.contains(QLatin1String("Sending PUBACK to tamrix-comm")) &&
                     seqOf.count(m))
                out.insert(seqOf[m]);
        }
        return out;
    }
    static std::set<qint64> range(qint64 from, qint64 to) {
        std::set<qint64> out;
        for (qint64 n = from; n < to; ++n) out.insert(n);
        return out;
    }
};

class BrokerOutage : public BrokerBacklog, public ::testing::WithParamInterface<Cell> {};

} // namespace

TEST_P(BrokerOutage, EveryReadingArrivesOnceAfterDeduplicationAndInOrder) {
    const Cell cell = GetParam();
    connect();
    startRun();
    file(20);
    if (cell.outage == Outage::Killed)
        broker.kill();
    else
        broker.stop();
    // What a killed broker had confirmed is its own to lose: it keeps it in memory until it
    // saves (every second here) or its subscriber takes it, and a subscriber that had not read
    // it yet loses it with the connection. Everything else is the program's to send again.
    std::set<qint64> brokers;
    if (cell.outage == Outage::Killed) brokers = confirmedByBroker();
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    file(40);
    if (cell.scenario == Scenario::RunEndsMeanwhile) endRun();
    backSoon();
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Connected; }));
    if (cell.scenario == Scenario::MidRun) {
        file(20);
        endRun();
    }
    const qint64 total = filed;
    std::set<qint64> owed;
    std::ranges::set_difference(range(0, total), brokers, std::inserter(owed, owed.end()));
    const auto ended = [&] {
        const auto runs = on(QStringLiteral("run"));
        return !runs.empty() && runs.back().json().value("event") == QStringLiteral("end");
    };
    ASSERT_TRUE(waitFor([&] { return std::ranges::includes(seqs(), owed) && ended(); }))
        << seqs().size() << " of " << total << ", missing: " << [&] {
               QStringList missing;
               for (qint64 n : owed)
                   if (!seqs().count(n)) missing << QString::number(n);
               return missing.join(' ').toStdString();
           }();
    EXPECT_TRUE(std::ranges::includes(range(0, total), seqs()));

    // Replayed and live readings each come in order; the replayed ones at their own times.
    std::map<bool, qint64> last{{false, -1}, {true, -1}};
    std::set<qint64> replayed, seen;
    for (const auto& m : on(QStringLiteral("reading"))) {
        const QJsonObject o = m.json();
        const qint64 seq = qint64(o.value("seq").toDouble());
        const bool replay = o.value("replay").toBool();
        if (!seen.insert(seq).second) continue; // a duplicate, dropped by its seq
        EXPECT_GT(seq, last[replay]) << m.payload.constData();
        last[replay] = std::max(last[replay], seq);
        if (!replay) continue;
        replayed.insert(seq);
        EXPECT_EQ(o.value("elapsed").toDouble(), seq * 0.25);
        EXPECT_EQ(QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs),
                  run.started.addMSecs(seq * 250));
    }
    // What was filed while the broker was away came back as replays.
    for (qint64 n = 20; n < 60; ++n) EXPECT_TRUE(replayed.count(n)) << n;
    const auto runs = on(QStringLiteral("run"));
    // The run's start went live and was confirmed before the outage.
    if (cell.outage == Outage::Stopped)
        EXPECT_EQ(runs.front().json().value("event"), QStringLiteral("start"));
    EXPECT_EQ(runs.back().json().value("replay").toBool(),
              cell.scenario == Scenario::RunEndsMeanwhile);
    // The cursor has the whole run, and the run is complete for the broker.
    ASSERT_TRUE(waitFor(
        [&] {
            return store.cursor(ArchiveBacklog::Destination, run.id)->runSent &&
                   store.outboxCount(ArchiveBacklog::Destination) == 0;
        },
        5000));
    EXPECT_EQ(store.cursor(ArchiveBacklog::Destination, run.id)->lastReading, total - 1);
    EXPECT_EQ(store.outboxCount(ArchiveBacklog::Destination), 0);
    EXPECT_EQ(publisher.backlogDropped(), 0);
}

INSTANTIATE_TEST_SUITE_P(, BrokerOutage,
                         ::testing::Values(Cell{Outage::Stopped, Scenario::MidRun},
                                           Cell{Outage::Stopped, Scenario::RunEndsMeanwhile},
                                           Cell{Outage::Killed, Scenario::MidRun},
                                           Cell{Outage::Killed, Scenario::RunEndsMeanwhile}),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                             return std::string(info.param.outage == Outage::Stopped ? "Stopped"
                                                                                     : "Killed") +
                                    "_" +
                                    (info.param.scenario == Scenario::MidRun ? "MidRun"
                                                                             : "RunEndsMeanwhile");
                         });

TEST_F(BrokerBacklog, ARunWithoutAnOutageIsNotSentAgainWhenItEnds) {
    connect();
    startRun();
    file(11);
    // The last reading and the run's end in one tick, as the window files them: its PUBACK
    // comes once the run has ended.
    Readings last;
    last.Elapsed = filed * 0.25;
    publisher.publishReading(last, 1, QStringLiteral("running"), last.Elapsed);
    ReadingRow row = ReadingRow::of(last, 1, 1);
    row.elapsed = last.Elapsed;
    store.appendReading(row);
    ++filed;
    store.flush();
    endRun();
    ASSERT_TRUE(waitFor([&] {
        const auto c = store.cursor(ArchiveBacklog::Destination, run.id);
        return c && c->runSent && on(QStringLiteral("run")).size() == 2;
    }));
    // A replay would be read from the archive within a look of the backlog (once a second).
    waitFor([] { return false; }, 1500);
    const auto readings = on(QStringLiteral("reading"));
    EXPECT_EQ(readings.size(), 12u);
    for (const auto& m : readings)
        EXPECT_FALSE(m.json().contains("replay")) << m.payload.toStdString();
    EXPECT_EQ(store.cursor(ArchiveBacklog::Destination, run.id)->lastReading, 11);
}

TEST_F(BrokerBacklog, WhatOutgrewBacklogHoursIsDroppedAndTheCountPublished) {
    connect(2.0 / 3600); // two seconds
    broker.stop();
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    startRun();
    file(8);
    // All eight and the run's start are older than two seconds when the broker is back.
    waitFor([] { return false; }, 4500);
    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Connected; }));
    file(4);
    ASSERT_TRUE(waitFor([&] { return seqs() == range(8, 12) && !on("backlog").empty(); }))
        << seqs().size();
    const QJsonObject told = on(QStringLiteral("backlog")).front().json();
    EXPECT_EQ(told.value("event"), QStringLiteral("dropped"));
    EXPECT_EQ(told.value("dropped").toDouble(), 9);
    EXPECT_EQ(publisher.backlogDropped(), 9);
    EXPECT_TRUE(on(QStringLiteral("run")).empty());
}

TEST_F(BrokerBacklog, WhatWaitedIsSentWhenTheProgramStartsAgainAndRunsTheBrokerNeverBeganAreNot) {
    // A run recorded while nothing was published: the broker has no cursor of it.
    startRun();
    for (int k = 0; k < 4; ++k) store.appendReading(ReadingRow{});
    ASSERT_EQ(store.endRun(RunEndReason::Stop, QDateTime::currentDateTimeUtc()), QString());
    const qint64 unpublished = run.id;

    connect();
    broker.stop();
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    run = RunInfo{};
    filed = 0;
    startRun();
    file(12);
    // The program ends while the broker is away; it starts again on the same archive.
    publisher.finish(0);
    store.close();
    RunStore again;
    ASSERT_EQ(again.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Record),
              QString());
    ArchiveBacklog backlog2(again);
    MqttPublisher publisher2(clock, pump);
    publisher2.useBacklog(&backlog2);
    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(sub.sync());
    MqttSettings s;
    s.Enable = 1;
    s.Port = broker.port();
    s.InstrumentId = QStringLiteral("bay-3");
    s.ReadingsHz = 0;
    ASSERT_EQ(publisher2.configure(s), QString());
    ASSERT_TRUE(waitFor([&] { return seqs() == range(0, 12) && !on("run").empty(); }))
        << seqs().size();
    // The start of the published run alone, from the outbox.
    ASSERT_EQ(on(QStringLiteral("run")).size(), 1u);
    EXPECT_TRUE(on(QStringLiteral("run")).front().json().value("replay").toBool());
    EXPECT_EQ(again.cursor(ArchiveBacklog::Destination, unpublished), std::nullopt);
    EXPECT_EQ(on(QStringLiteral("reading")).size(), 12u);
    publisher2.finish(1000);
}
