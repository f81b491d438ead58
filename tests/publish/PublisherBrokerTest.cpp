// SPDX-License-Identifier: GPL-3.0-or-later
// The publisher against a real mosquitto broker on 127.0.0.1: what a subscriber gets when the
// broker is there, slow, away and back, and that settings which cannot be used publish nothing.
#include "BrokerProcess.h"
#include "MqttSubscriber.h"
#include "ScratchDir.h"
#include "commands/Instrument.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/MqttPublisher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;
using fakes::MqttSubscriber;

namespace {

// Upper limit in milliseconds for a wait, not a delay: waitFor returns as soon as its condition
// holds, so only a test that is going to fail spends the whole 20 s.
constexpr int BoundMs = 20000;
// Ends in the InstrumentId that settingsFor sets. Change one without the other and the subscribers
// listen on topics nobody publishes to.
const QString Root = QStringLiteral("tamrix/bay-3");

// GoogleTest builds a new fixture for each test, so no test sees another's broker or directory.
// The member order matters: broker is initialised from dir, so dir must be declared first, and it
// is then destroyed after broker. Publishers are locals of the tests and hold to clock and pump,
// which outlive them.
struct PublisherFixture : ::testing::Test {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker{dir.path(QString())};
    SystemClock clock;
    QtEventPump pump;

    // Leaves Host and the TLS and login settings at their defaults, so a test changes just the
    // field it is about. The port has to be passed in because the listeners get theirs at run
    // time.
    MqttSettings settingsFor(quint16 port) const {
        MqttSettings s;
        s.Enable = 1;
        s.Port = port;
        s.InstrumentId = QStringLiteral("bay-3");
        // 0 means no thinning: each reading handed over is published. The tests that compare exact
        // sequences of readings depend on it.
        s.ReadingsHz = 0;
        return s;
    }
    // Runs the event loop in slices of up to 20 ms, because sockets and timers of the publisher
    // make progress only there. The condition is called many times, so it must not change
    // anything. With a condition that is never true this serves as a pause during which the
    // publisher keeps working.
    bool waitFor(const std::function<bool()>& done, int ms = BoundMs) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) pump.waitForEvents(20);
        // Asked once more after the loop, so a condition that came true in the last slice still
        // counts as met.
        return done();
    }
    static bool connected(const MqttPublisher& p) {
        return p.state().phase == BrokerState::Connected;
    }
    // A reading of one sensor, `elapsed` seconds into a run.
    static void publishReading(MqttPublisher& p, double elapsed) {
        Readings r;
        r.Rate[1] = r.AvgRate = 1.5;
        // Thickness is derived from the elapsed time, so a point can be recognised by its value:
        // at 2 s it is 0.02, which the trace test looks for.
        r.Thick[1] = r.AvgThick = elapsed / 100;
        r.Freq[1] = 5.9e6;
        p.publishReading(r, 1, QStringLiteral("running"), elapsed);
    }
    // Gives equal samples on each call, which the tests use to show that an unchanged status is
    // not sent again.
    static StatusSample online() {
        StatusSample s;
        s.online = true;
        s.transport = QStringLiteral("TCP");
        s.address = QStringLiteral("127.0.0.1:2101");
        s.firmware = QStringLiteral("4.10");
        s.sensors = 3;
        return s;
    }
    static FilmRecord film() {
        FilmRecord f;
        f.FilmName = QStringLiteral("FILM0002");
        f.EndThick = 0.5;
        return f;
    }
    // What came on the reading and run topics, in order: "r<elapsed>", "start", "end".
    static QStringList sequence(MqttSubscriber& sub) {
        // Topics are compared whole, so with a subscription to everything under Root the messages
        // on "/run/trace" and "/status" are passed over and do not show up as run events. An
        // elapsed of 4.0 is written without decimals, giving "r4".
        QStringList out;
        for (const auto& m : sub.messages()) {
            if (m.topic == Root + QStringLiteral("/reading"))
                out << QStringLiteral("r%1").arg(m.json().value("elapsed").toDouble());
            else if (m.topic == Root + QStringLiteral("/run"))
                out << m.json().value("event").toString();
        }
        return out;
    }
};

} // namespace

// The status is handed over before the connection stands, so this also shows that it is kept and
// sent once the broker accepts. The two later subscribers each start after the message they look
// for was published; what they see is therefore what the broker retained.
TEST_F(PublisherFixture, TheStatusIsRetainedAndSaysClosedAfterAnOrderlyEnd) {
    ASSERT_TRUE(broker.start());
    MqttPublisher publisher(clock, pump);
    EXPECT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    publisher.publishStatus(online());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    // Under an id of its own, so that two programs naming the same instrument do not take
    // turns pushing each other off.
    EXPECT_TRUE(broker.log().contains(
        QStringLiteral("as tamrix-comm-bay-3-%1").arg(QCoreApplication::applicationPid()).toUtf8()))
        << broker.log().constData();

    // A dashboard that comes later gets it from the broker.
    MqttSubscriber late;
    ASSERT_TRUE(late.start(broker.port(), Root + QStringLiteral("/status")));
    ASSERT_FALSE(late.messages().isEmpty());
    const MqttSubscriber::Message status = late.messages().last();
    EXPECT_TRUE(status.retained);
    const QJsonObject o = status.json();
    EXPECT_TRUE(o.value("online").toBool());
    EXPECT_EQ(o.value("program").toString(), QStringLiteral("running"));
    EXPECT_EQ(o.value("firmware").toString(), QStringLiteral("4.10"));
    EXPECT_EQ(o.value("sensors").toInt(), 3);

    // The same state again is no news.
    publisher.publishStatus(online());
    ASSERT_TRUE(late.sync());
    EXPECT_EQ(late.messages().size(), 1);

    // The orderly end replaces the retained status by one that says "closed". The subscriber below
    // finds exactly one message, since a broker keeps a single retained message per topic.
    publisher.finish();
    EXPECT_EQ(publisher.state().phase, BrokerState::Off);
    MqttSubscriber after;
    ASSERT_TRUE(after.start(broker.port(), Root + QStringLiteral("/status")));
    ASSERT_EQ(after.messages().size(), 1);
    EXPECT_TRUE(after.messages()[0].retained);
    EXPECT_EQ(after.messages()[0].json().value("program").toString(), QStringLiteral("closed"));
    EXPECT_FALSE(after.messages()[0].json().value("online").toBool());
    EXPECT_TRUE(after.messages()[0].json().value("time").toString().size() >= 23);
}

// The steps work on one sample and build on each other, so their order counts: the command and
// time of the error change after an error exists, and the reasons change while the sample is off
// line, because a reason is shown only then.
TEST_F(PublisherFixture, EveryChangeTheStatusMessageShowsIsNewsAndNothingElse) {
    ASSERT_TRUE(broker.start());
    MqttPublisher publisher(clock, pump);
    EXPECT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    publisher.publishStatus(online());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    MqttSubscriber sub;
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/status")));
    ASSERT_EQ(sub.messages().size(), 1); // the retained one

    StatusSample s = online();
    // Taken once and shared by the steps, so that "error time" differs from the error before it by
    // exactly one second and by nothing else.
    const QDateTime when = QDateTime::currentDateTimeUtc();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"firmware", [&] { s.firmware = QStringLiteral("4.11"); }},
        {"sensors", [&] { s.sensors = 4; }},
        {"address", [&] { s.address = QStringLiteral("127.0.0.1:2102"); }},
        {"transport", [&] { s.transport = QStringLiteral("USB"); }},
        {"error",
         [&] {
             s.lastError = {QStringLiteral("Timeout"), "P1", when};
         }},
        {"error command", [&] { s.lastError.command = "P2"; }},
        {"error time", [&] { s.lastError.when = when.addSecs(1); }},
        {"off line", [&] { s.online = false; }},
        {"reason", [&] { s.offLineReason = QStringLiteral("connection refused"); }},
        {"another reason", [&] { s.offLineReason = QStringLiteral("no answer"); }},
        {"on line", [&] { s.online = true; }},
    };
    // Starts at 1 for the retained message already received. The eleven steps add one each, so 12
    // messages are expected at the end.
    qsizetype expected = 1;
    for (const auto& [what, change] : steps) {
        change();
        publisher.publishStatus(s);
        publisher.publishStatus(s); // the same again is no news
        ++expected;
        // Waiting for "at least" lets a surplus message slip through here; the exact comparison
        // after the loop catches it, as the count would then be above 12.
        ASSERT_TRUE(sub.waitFor([&] { return sub.messages().size() >= expected; }, BoundMs))
            << what;
    }
    // Shown only off line, a reason that changes while on line is no news.
    s.offLineReason = QStringLiteral("yet another");
    publisher.publishStatus(s);
    ASSERT_TRUE(sub.sync());
    EXPECT_EQ(sub.messages().size(), expected);
}

TEST_F(PublisherFixture, ReadingsComeAtTheSetRate) {
    ASSERT_TRUE(broker.start());
    MqttSubscriber sub;
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/reading")));
    // The subscriber stays the same for both rates, while the publisher is made anew in each pass
    // because its rate comes from the settings.
    for (const double hz : {0.0, 2.0}) {
        SCOPED_TRACE(hz);
        MqttSettings s = settingsFor(broker.port());
        s.ReadingsHz = hz;
        MqttPublisher publisher(clock, pump);
        ASSERT_EQ(publisher.configure(s), QString());
        ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
        // Messages of the earlier pass are still in the list, so this pass is counted as a
        // difference.
        const int before = int(sub.messages().size());
        // Four readings a second, as the update cycle files them, for three seconds.
        int n = 0;
        QTimer tick;
        // The elapsed time given here grows by 1 s per tick although ticks are 250 ms apart. A
        // limit of 2 Hz that went by this value would let all twelve through; the bounds below
        // hold only for one that goes by real time.
        QObject::connect(&tick, &QTimer::timeout, [&] { publishReading(publisher, ++n); });
        tick.start(250);
        waitFor([&] { return n >= 12; });
        tick.stop();
        ASSERT_TRUE(sub.sync());
        // Twelve ticks of 250 ms make 3 s. At 2 Hz that is about six readings, and the range of 4
        // to 8 leaves room for where the first one falls and for a slow machine.
        const int got = int(sub.messages().size()) - before;
        if (hz == 0)
            EXPECT_EQ(got, n);
        else
            EXPECT_TRUE(got >= 4 && got <= 8) << got << " of " << n;
        // Both passes use the same client id, made of the instrument and the process id. A broker
        // drops the older of two connections with one id, so the first has to end before the next
        // begins.
        publisher.finish();
    }
}

TEST_F(PublisherFixture, AwayBrokerQueuesAndGetsEverythingInOrderWhenItComesBack) {
    // A subscriber whose session the broker keeps across its restart.
    ASSERT_TRUE(broker.start(broker.persistence()));
    MqttSubscriber sub;
    // The client id "archive" gives the subscriber a session the broker can find again. It has to
    // subscribe before the broker stops, or what the publisher sends right after the restart could
    // pass before the subscription exists.
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#"), QStringLiteral("archive")));
    broker.stop();

    // Only the limit on waiting readings is lowered, so that a few are enough to overflow the
    // queue; the other limits keep their defaults.
    MqttPublisher publisher(clock, pump, {.readings = 5});
    ASSERT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    EXPECT_EQ(publisher.state().problem, QStringLiteral("connection refused"));
    publisher.publishRunStart(2, film());
    for (int k = 1; k <= 8; ++k) publishReading(publisher, k);
    publisher.publishRunEnd(2, film(), {8, 0.08, {}});
    // The limit counts readings and spares run events. Of r1 to r8 the oldest three give way and
    // r4 to r8 stay; with the start and the end that makes 1 + 5 + 1 = 7 queued and 3 dropped.
    EXPECT_EQ(publisher.state().queued, 7);
    EXPECT_EQ(publisher.state().dropped, 3);
    EXPECT_EQ(brokerStateText(publisher.state()),
              QStringLiteral("Broker: away, queueing 7, 3 readings dropped"));

    // Tries at growing intervals while away: a few, not a loop.
    waitFor([] { return false; }, 4000);
    EXPECT_LE(publisher.connectAttempts(), 4);

    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(
        sub.waitFor([&] { return sequence(sub).contains(QStringLiteral("end")); }, BoundMs));
    EXPECT_EQ(sequence(sub), (QStringList{"start", "r4", "r5", "r6", "r7", "r8", "end"}));
    EXPECT_TRUE(connected(publisher));
    EXPECT_EQ(publisher.state().queued, 0);
    // The number of dropped readings stays in the text after the reconnect, so the gap in the
    // record remains visible although the queue is empty.
    EXPECT_EQ(brokerStateText(publisher.state()),
              QStringLiteral("Broker: connected, 3 readings dropped"));
}

TEST_F(PublisherFixture, AfterAReconnectTheNextOutageIsTriedAgainAfterTheFirstInterval) {
    ASSERT_TRUE(broker.start());
    MqttPublisher publisher(clock, pump);
    ASSERT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    // A long outage: the waits grow.
    broker.stop();
    ASSERT_TRUE(waitFor([&] { return publisher.connectAttempts() >= 3; }));
    // A retry time is there only between attempts, so the test waits until one is pending before
    // it compares the length.
    ASSERT_TRUE(waitFor([&] { return publisher.retryInMs() > 0; }));
    EXPECT_GT(publisher.retryInMs(), MqttPublisher::FirstRetryMs);
    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    // The next outage starts again from the first wait.
    broker.stop();
    ASSERT_TRUE(waitFor([&] { return publisher.retryInMs() > 0; }));
    // Compared exactly: the wait must be back at its first length, not merely shorter than during
    // the long outage. A success that failed to reset the growth would show here as a larger
    // number.
    EXPECT_EQ(publisher.retryInMs(), MqttPublisher::FirstRetryMs);
}

TEST_F(PublisherFixture, AStatusChangeWhileConnectedLeavesOneRetainedStatusForALateSubscriber) {
    ASSERT_TRUE(broker.start());
    MqttPublisher publisher(clock, pump);
    ASSERT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    publisher.publishStatus(online());
    // Waits for the confirmation too, so that the first status has reached the broker and the
    // change below is a second message, not a replacement of one still queued.
    ASSERT_TRUE(waitFor([&] { return connected(publisher) && publisher.unconfirmed() == 0; }));
    StatusSample away = online();
    away.online = false;
    away.offLineReason = QStringLiteral("no reply from 127.0.0.1:2101");
    publisher.publishStatus(away);
    ASSERT_TRUE(
        waitFor([&] { return publisher.unconfirmed() == 0 && publisher.state().queued == 0; }));

    MqttSubscriber late;
    ASSERT_TRUE(late.start(broker.port(), Root + QStringLiteral("/status")));
    ASSERT_TRUE(late.sync());
    ASSERT_EQ(late.messages().size(), 1);
    EXPECT_TRUE(late.messages()[0].retained);
    // The default of true makes a message without the field "online" fail the check; with the
    // usual default of false it would pass unnoticed.
    EXPECT_FALSE(late.messages()[0].json().value("online").toBool(true));
    EXPECT_EQ(late.messages()[0].json().value("program").toString(), QStringLiteral("running"));
}

TEST_F(PublisherFixture, SlowBrokerKeepsTheRunEventsAndTheNewestReadings) {
    ASSERT_TRUE(broker.start());
    MqttSubscriber sub;
    ASSERT_TRUE(sub.start(broker.port(), Root + QStringLiteral("/#")));
    MqttPublisher publisher(clock, pump, {.readings = 5});
    ASSERT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    // Anything still unconfirmed at the pause would take one of the ten places for messages in
    // flight, and the counts below would shift.
    ASSERT_TRUE(waitFor([&] { return publisher.unconfirmed() == 0; }));

    broker.pause();
    // The test runs no event loop from here to the checks, so the counts show what the publish
    // calls themselves do with the messages.
    publisher.publishRunStart(2, film());
    for (int k = 1; k <= 30; ++k) publishReading(publisher, k);
    publisher.publishRunEnd(2, film(), {30, 0.3, {}});
    // Ten went out unconfirmed; of the rest the newest five readings and the end wait.
    EXPECT_EQ(publisher.state().phase, BrokerState::Connected);
    EXPECT_EQ(publisher.state().queued, 6);
    // The start and r1 to r9 fill the ten places in flight. That leaves 21 readings, of which r26
    // to r30 are kept, so r10 to r25 are dropped: 16. With the end, 5 + 1 = 6 are queued.
    EXPECT_EQ(publisher.state().dropped, 16);
    EXPECT_EQ(brokerStateText(publisher.state()),
              QStringLiteral("Broker: connected, queueing 6, 16 readings dropped"));

    broker.resume();
    ASSERT_TRUE(
        sub.waitFor([&] { return sequence(sub).contains(QStringLiteral("end")); }, BoundMs));
    EXPECT_EQ(sequence(sub), (QStringList{"start", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8",
                                          "r9", "r26", "r27", "r28", "r29", "r30", "end"}));
}

TEST_F(PublisherFixture, ABrokerThatNeverAnswersIsGivenUpAndTriedAgain) {
    QTcpServer silent; // takes connections, says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int taken = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.hasPendingConnections()) {
            // The socket lives as long as the server and is not closed, so the publisher meets
            // silence rather than a lost connection and has to rely on its own time limit.
            silent.nextPendingConnection()->setParent(&silent);
            ++taken;
        }
    });
    MqttPublisher publisher(clock, pump, {.connectTimeoutMs = 500});
    ASSERT_EQ(publisher.configure(settingsFor(silent.serverPort())), QString());
    publisher.publishRunStart(2, film());
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    EXPECT_EQ(publisher.state().problem, QStringLiteral("no answer within 0.5 s"));
    // The run start was handed over before any connection existed and survives the failed attempt
    // in the queue.
    EXPECT_EQ(publisher.state().queued, 1);
    ASSERT_TRUE(waitFor([&] { return taken >= 2; }));
    EXPECT_GE(publisher.connectAttempts(), 2);
}

TEST_F(PublisherFixture, AMalformedCONNACKIsNoConnection) {
    // A broker of our own that answers the CONNECT with these bytes, then says nothing.
    const struct {
        const char* what;
        // The length is given with each literal because the bytes contain zeros, at which a
        // QByteArray made from a plain C string would end.
        QByteArray connack;
        bool accepted;
        bool ours; // the library takes it; we do not
    } cases[] = {
        {"a good one", QByteArray("\x20\x02\x00\x00", 4), true, false},
        {"too short", QByteArray("\x20\x01\x00", 3), false, false},
        {"too long", QByteArray("\x20\x03\x00\x00\x00", 5), false, true},
        {"flags in the fixed header", QByteArray("\x2F\x02\x00\x00", 4), false, true},
        {"an unknown return code", QByteArray("\x20\x02\x00\x06", 4), false, false},
        {"reserved acknowledge flags", QByteArray("\x20\x02\xFE\x00", 4), false, true},
        {"a session where none was asked for", QByteArray("\x20\x02\x01\x00", 4), false, true},
        {"cut off", QByteArray("\x20\x02\x00", 3), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTcpServer fake;
        ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&fake, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* peer = fake.nextPendingConnection()) {
                peer->setParent(&fake);
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, &c] {
                    peer->readAll();
                    // The mark sits on the socket, so each connection gets the answer once,
                    // however many pieces its data arrives in, and a new attempt gets it again.
                    if (!peer->property("answered").toBool()) peer->write(c.connack);
                    peer->setProperty("answered", true);
                });
            }
        });
        MqttPublisher publisher(clock, pump, {.connectTimeoutMs = 1500});
        // Records the text of each state reported. A connection that was announced and dropped
        // again would be gone from state() by the time of the check, but not from this list.
        QStringList shown;
        QObject::connect(&publisher, &MqttPublisher::stateChanged,
                         [&](const BrokerState& st) { shown << brokerStateText(st); });
        ASSERT_EQ(publisher.configure(settingsFor(fake.serverPort())), QString());
        // The result is not used: a second attempt means that the first was given up, and the
        // checks below decide which of the two outcomes was right for the case.
        waitFor([&] { return connected(publisher) || publisher.connectAttempts() >= 2; });
        if (c.accepted) {
            EXPECT_TRUE(connected(publisher)) << shown.join(" | ").toStdString();
        } else {
            EXPECT_FALSE(shown.contains(QStringLiteral("Broker: connected")))
                << shown.join(" | ").toStdString();
            EXPECT_EQ(publisher.state().phase, BrokerState::Away);
            // The wording is compared only where the publisher itself rejects the answer; for the
            // other bad cases it is enough that the state is Away.
            if (c.ours)
                EXPECT_EQ(publisher.state().problem,
                          QStringLiteral("the broker's answer to the connection is not a valid "
                                         "CONNACK"));
        }
    }
}

TEST_F(PublisherFixture, SettingsThatCannotBeUsedPublishNothingAndSayWhy) {
    ASSERT_TRUE(broker.start());
    MqttSubscriber sub;
    // Subscribes to all topics, so a message under a wrong name would be noticed too. The broker's
    // own $SYS topics are not matched by "#", which is why an empty list can be expected.
    ASSERT_TRUE(sub.start(broker.port(), QStringLiteral("#")));
    const QString readable = dir.write(QStringLiteral("readable.pw"), "s3cret\n");
    // Set explicitly, as the mode of a new file depends on the umask. Read and write for the owner
    // plus read for group and others is the 0644 named in the message.
    ASSERT_TRUE(QFile::setPermissions(readable, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
    struct Case {
        // Spoils one point of settings that are otherwise usable, so the message can come from
        // that point alone.
        std::function<void(MqttSettings&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {[](MqttSettings& s) { s.Port = 0; },
         "Nothing is published to the MQTT broker: [MQTT] Port is 0; it must be a port number "
         "from 1 to 65535."},
        {[](MqttSettings& s) { s.Host.clear(); },
         "Nothing is published to the MQTT broker: [MQTT] Host is empty; it must name the "
         "broker."},
        {[&](MqttSettings& s) {
             s.Username = QStringLiteral("lab");
             s.PasswordFile = readable;
         },
         QStringLiteral("Nothing is published to the MQTT broker: the password file \"%1\" can be "
                        "read by others than its owner (mode 0644), so it is not used; make it "
                        "the owner's alone (chmod 600 \"%1\").")
             .arg(readable)},
    };
    for (const Case& c : cases) {
        MqttSettings s = settingsFor(broker.port());
        c.spoil(s);
        MqttPublisher publisher(clock, pump);
        EXPECT_EQ(publisher.configure(s), c.message);
        EXPECT_EQ(publisher.state().phase, BrokerState::Refused);
        EXPECT_EQ(brokerStateText(publisher.state()), QStringLiteral("Broker: not publishing"));
        // After a refusal the program goes on calling these as usual; they must neither queue up a
        // connection nor fail. The 300 ms below give a wrongly started attempt time to appear.
        publisher.publishStatus(online());
        publisher.publishRunStart(2, film());
        publishReading(publisher, 1);
        publisher.publishFilm(2, film());
        waitFor([] { return false; }, 300);
        EXPECT_EQ(publisher.connectAttempts(), 0);
        publisher.finish();
    }
    ASSERT_TRUE(sub.sync());
    // GoogleTest evaluates the streamed part only when the check fails, so the first message is
    // not accessed while the list is empty.
    EXPECT_TRUE(sub.messages().isEmpty()) << sub.messages()[0].topic.toStdString();
    // The client ids of the publisher begin with this text, as the first test shows, so its
    // absence from the log means that no connection was made, not even one without messages.
    EXPECT_FALSE(broker.log().contains("tamrix-comm")) << broker.log().constData();
}

TEST_F(PublisherFixture, ThePasswordFileLogsIn) {
    const QString users = dir.path(QStringLiteral("users"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                {QStringLiteral("-c"), QStringLiteral("-b"), users,
                                 QStringLiteral("lab"), QStringLiteral("s3cr\u00e9t")}),
              0);
    ASSERT_TRUE(broker.start("allow_anonymous false\npassword_file " + users.toLocal8Bit() + "\n"));
    // Adds a line end, which must not count as part of the password, and restricts the file to its
    // owner, since it would be refused otherwise. Both calls write the same path, so the second
    // replaces the first.
    const auto passwordFile = [&](const QByteArray& password) {
        const QString path = dir.write(QStringLiteral("broker.pw"), password + "\n");
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        return path;
    };
    MqttSettings s = settingsFor(broker.port());
    s.Username = QStringLiteral("lab");
    // The accented letter is spelled here as its two UTF-8 bytes and above as one character,
    // U+00E9, so the login succeeds only if the bytes reach the broker as UTF-8.
    s.PasswordFile = passwordFile("s3cr\xc3\xa9t");
    {
        MqttPublisher publisher(clock, pump);
        ASSERT_EQ(publisher.configure(s), QString());
        EXPECT_TRUE(waitFor([&] { return connected(publisher); }));
        publisher.finish();
    }
    s.PasswordFile = passwordFile("wrong");
    MqttPublisher publisher(clock, pump);
    ASSERT_EQ(publisher.configure(s), QString());
    // Wrong credentials lead to Away, not to Refused: the settings are usable in themselves, and
    // it is the broker that says no.
    ASSERT_TRUE(waitFor([&] { return publisher.state().phase == BrokerState::Away; }));
    EXPECT_EQ(publisher.state().problem,
              QStringLiteral("the broker refused the connection: not authorised"));
    // The password goes nowhere but to the broker.
    EXPECT_FALSE(broker.log().contains("wrong"));
}

TEST_F(PublisherFixture, TheRunSoFarIsRetainedForALateDashboard) {
    ASSERT_TRUE(broker.start());
    const QString topic = Root + QStringLiteral("/run/trace");
    PublishLimits limits;
    // Shortened so that renewals of the trace happen within the time of the test.
    limits.traceEveryMs = 300;
    MqttPublisher publisher(clock, pump, limits);
    ASSERT_EQ(publisher.configure(settingsFor(broker.port())), QString());
    ASSERT_TRUE(waitFor([&] { return connected(publisher); }));
    MqttSubscriber sub;
    ASSERT_TRUE(sub.start(broker.port(), topic));
    const auto elapsedOf = [](const MqttSubscriber::Message& m) {
        QList<double> out;
        for (const QJsonValue& v : m.json().value("elapsed").toArray()) out << v.toDouble();
        return out;
    };

    // Looks at the newest message only, because traces with fewer points may arrive on the way.
    // The check for an empty list comes first, as last() must not be called on one.
    const auto lastHas = [&](int points) {
        return sub.waitFor(
            [&] {
                return !sub.messages().isEmpty() &&
                       elapsedOf(sub.messages().last()).size() == points;
            },
            BoundMs);
    };
    // The end leaves the whole run retained; the next start replaces it at once by an empty one.
    publisher.publishRunStart(2, film());
    for (int i = 1; i <= 3; ++i) publishReading(publisher, i);
    publisher.publishRunEnd(2, film(), {3, 0.03, {}});
    ASSERT_TRUE(lastHas(3));
    EXPECT_EQ(elapsedOf(sub.messages().last()), (QList<double>{1, 2, 3}));
    publisher.publishRunStart(2, film());
    ASSERT_TRUE(lastHas(0));
    // An absent list would also count as zero points; the start time tells the trace of a new run
    // from an empty message.
    EXPECT_TRUE(sub.messages().last().json().value("started").isString());

    // Renewed while the run grows, not at every reading; a dashboard that opens now gets it all.
    for (int i = 1; i <= 8; ++i) publishReading(publisher, i * 0.25);
    ASSERT_TRUE(sub.waitFor([&] { return elapsedOf(sub.messages().last()).size() == 8; }, BoundMs));
    // The count includes the messages of the first run. A trace sent at each reading would add
    // eight for this run alone and exceed the limit.
    EXPECT_LE(sub.messages().size(), 5);
    MqttSubscriber late;
    ASSERT_TRUE(late.start(broker.port(), topic));
    ASSERT_EQ(late.messages().size(), 1);
    EXPECT_TRUE(late.messages()[0].retained);
    const QJsonObject trace = late.messages()[0].json();
    EXPECT_EQ(trace.value("elapsed").toArray().size(), 8);
    // The last of eight readings is at 8 * 0.25 = 2 s, and its thickness is 2 / 100 = 0.02.
    EXPECT_EQ(trace.value("elapsed").toArray().last().toDouble(), 2);
    EXPECT_EQ(trace.value("thickness").toArray().last().toDouble(), 0.02);
    EXPECT_EQ(trace.value("sensors").toArray()[0].toObject().value("rate").toArray().size(), 8);

    // Nothing new, nothing sent; readings outside a run are no part of it.
    const qsizetype before = sub.messages().size();
    Readings idle;
    // The second run was not ended, so it is the state "ready" in place of "running" that keeps
    // this reading out of the trace.
    publisher.publishReading(idle, 1, QStringLiteral("ready"), 0);
    // Allows for three renewal intervals of 300 ms, so a trace that was wrongly due would have its
    // chance to be sent.
    pump.waitForEvents(900);
    ASSERT_TRUE(sub.sync());
    EXPECT_EQ(sub.messages().size(), before);
    publisher.finish();
}
