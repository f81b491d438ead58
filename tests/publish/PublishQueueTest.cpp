// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded queue, the pace of readings and the indicator's texts.
#include "publish/core/PublishQueue.h"
#include "publish/core/BrokerState.h"
#include "publish/core/ReadingPace.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

OutgoingMessage reading(int n) {
    return {"t/reading", QByteArray::number(n), false, true};
}
OutgoingMessage event(const char* what) {
    return {"t/run", what, false, false};
}

QByteArrayList drain(PublishQueue& q) {
    QByteArrayList out;
    while (!q.empty()) out << q.takeFirst().payload;
    return out;
}

} // namespace

TEST(PublishQueue, TheOldestReadingsGoFirstAndRunEventsStayInTheirPlace) {
    PublishQueue q(3);
    q.push(reading(1));
    q.push(event("start"));
    for (int n = 2; n <= 6; ++n) q.push(reading(n));
    q.push(event("end"));
    EXPECT_EQ(q.readings(), 3);
    EXPECT_EQ(q.dropped(), 3);
    EXPECT_EQ(drain(q), (QByteArrayList{"start", "4", "5", "6", "end"}));
}

TEST(PublishQueue, EventsAreKeptEvenWithNoRoomForReadings) {
    PublishQueue q(0);
    q.push(event("start"));
    q.push(reading(1));
    q.push(event("end"));
    EXPECT_EQ(q.dropped(), 1);
    EXPECT_EQ(drain(q), (QByteArrayList{"start", "end"}));
}

TEST(PublishQueue, UnconfirmedMessagesGoFirstAgainAndCountAgainstTheLimit) {
    PublishQueue q(2);
    q.push(reading(3));
    q.push(reading(4));
    std::vector<OutgoingMessage> back;
    back.push_back(event("start"));
    back.push_back(reading(1));
    back.push_back(reading(2));
    q.putBack(std::move(back));
    EXPECT_EQ(q.dropped(), 2);
    EXPECT_EQ(drain(q), (QByteArrayList{"start", "3", "4"}));
}

TEST(ReadingPace, KeepsToTheRateWhateverTheTicks) {
    struct Case {
        double hz;
        int tickMs;
        int jitterMs; // every other tick this much late (or early)
        int expected; // of ten seconds of ticks
    };
    const Case cases[] = {
        {0, 250, 0, 40},  // every one
        {1, 250, 0, 10},  // the 250 ms update cycle at the default
        {1, 250, 12, 10}, // ticks a little late or early lose none
        {1, 250, -12, 10}, {2, 250, 0, 20},
        {3, 250, 0, 30},  // not a whole number of ticks: three of four
        {4, 250, 0, 40},  // as fast as the cycle
        {10, 250, 0, 40}, // faster than the cycle: every one
        {0.2, 250, 0, 2}, // one every five seconds
        {1, 1300, 0, 8},  // readings slower than the rate all go
    };
    for (const Case& c : cases) {
        ReadingPace pace(c.hz);
        int taken = 0;
        for (int t = 0, k = 0; t < 10000; t += c.tickMs, ++k)
            taken += pace.take(t + (k % 2 == 0 && k > 0 ? c.jitterMs : 0));
        EXPECT_EQ(taken, c.expected) << c.hz << " Hz, ticks of " << c.tickMs << " ms";
    }
}

TEST(ReadingPace, AfterAPauseNoBurst) {
    ReadingPace pace(1);
    EXPECT_TRUE(pace.take(0));
    EXPECT_TRUE(pace.take(60000)); // a minute without readings (off line)
    EXPECT_FALSE(pace.take(60250));
    EXPECT_FALSE(pace.take(60750));
    EXPECT_TRUE(pace.take(61000));
}

TEST(BrokerState, TheIndicatorSaysConnectedQueueingOrAway) {
    struct Case {
        BrokerState s;
        const char* text;
    };
    const QString at = QStringLiteral("127.0.0.1:1883");
    const Case cases[] = {
        {{BrokerState::Off, {}, {}, 0, 0}, ""},
        {{BrokerState::Refused, QStringLiteral("127.0.0.1:0"), QStringLiteral("[MQTT] Port is 0"),
          0, 0},
         "Broker: not publishing"},
        {{BrokerState::Connecting, at, {}, 0, 0}, "Broker: connecting"},
        {{BrokerState::Connected, at, {}, 0, 0}, "Broker: connected"},
        {{BrokerState::Connected, at, {}, 12, 0}, "Broker: connected, queueing 12"},
        {{BrokerState::Away, at, QStringLiteral("connection refused"), 42, 0},
         "Broker: away, queueing 42"},
        {{BrokerState::Away, at, QStringLiteral("connection refused"), 3600, 1},
         "Broker: away, queueing 3600, 1 reading dropped"},
        {{BrokerState::Away, at, QStringLiteral("connection refused"), 3600, 17},
         "Broker: away, queueing 3600, 17 readings dropped"},
    };
    for (const Case& c : cases) EXPECT_EQ(brokerStateText(c.s), QString::fromUtf8(c.text));

    EXPECT_EQ(brokerStateDetail(cases[1].s), QStringLiteral("[MQTT] Port is 0"));
    EXPECT_EQ(brokerStateDetail(cases[5].s),
              QStringLiteral("127.0.0.1:1883 is not reached: connection refused. Trying again."));
    EXPECT_EQ(brokerStateDetail(cases[3].s), QStringLiteral("Publishing to 127.0.0.1:1883"));
}
