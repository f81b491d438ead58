// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON of the alarm topics, as docs/alarms.md shows it.
#include "publish/core/AlarmMessages.h"
#include "publish/core/Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// The fixed offset of 7200 s puts +02:00 in the text whatever zone the machine is in; at(5)
// becomes 2026-05-01T14:06:05.250+02:00.
QDateTime at(int second) {
    return QDateTime(QDate(2026, 5, 1), QTime(14, 6, second, 250), QTimeZone(7200));
}

// Filled by position: the three flags at the end are active, acknowledged and escalated, in that
// order, so swapping two of them still compiles.
AlarmSample crystal() {
    return {QStringLiteral("crystalFailed"),
            2,
            QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"),
            at(2),
            true,
            false,
            false};
}

// Sensor 0 means the alarm belongs to no sensor, and the JSON must then hold null, not 0.
AlarmSample link() {
    return {QStringLiteral("linkLost"),
            0,
            QStringLiteral("Link lost during the run"),
            at(1),
            false,
            false,
            true};
}

} // namespace

TEST(AlarmMessages, ListAndEventsAsTheDocumentShowsThem) {
    EXPECT_EQ(compactJson(alarmListJson({}, at(5))),
              QByteArray(R"({"alarms":[],"time":"2026-05-01T14:06:05.250+02:00"})"));
    // The bytes are compared whole. QJsonObject sorts its keys, so their order is fixed, while the
    // alarms stay in the order given.
    EXPECT_EQ(
        compactJson(alarmListJson({link(), crystal()}, at(5))),
        QByteArray(
            R"({"alarms":[{"acknowledged":false,"active":false,"escalated":true,"kind":"linkLost",)"
            R"("raised":"2026-05-01T14:06:01.250+02:00","sensor":null,"text":"Link lost during the run"},)"
            R"({"acknowledged":false,"active":true,"escalated":false,"kind":"crystalFailed",)"
            R"("raised":"2026-05-01T14:06:02.250+02:00","sensor":2,)"
            R"("text":"Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"}],)"
            R"("time":"2026-05-01T14:06:05.250+02:00"})"));
    // An event is the alarm's own object plus "event" and "time"; "raised" stays at second 2 while
    // "time" is second 9.
    AlarmSample acked = crystal();
    acked.acknowledged = true;
    EXPECT_EQ(
        compactJson(alarmEventJson(QStringLiteral("acknowledged"), acked, at(9))),
        QByteArray(R"({"acknowledged":true,"active":true,"escalated":false,"event":"acknowledged",)"
                   R"("kind":"crystalFailed","raised":"2026-05-01T14:06:02.250+02:00","sensor":2,)"
                   R"("text":"Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz",)"
                   R"("time":"2026-05-01T14:06:09.250+02:00"})"));
}
