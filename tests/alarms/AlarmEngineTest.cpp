// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/AlarmEngine.h"
#include "alarms/core/AlarmSamples.h"
#include "alarms/core/DiskSpace.h"
#include "commands/CrystalLife.h"

#include "support/TimeUtil.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Feeds AlarmEngine made-up input ticks 250 ms apart, counted from a fixed start, so that the
// moment an alarm is raised, cleared or escalated can be checked to the tick. The engine tests
// take a quiet tick that raises nothing, change the few fields that matter, and check both the
// events returned and the alarms still listed. The rules share one table of faults, run through
// the same life cycle; the tests after it cover timing, acknowledgement and settings. Two further
// tests check the crystal life and free disk space figures on their own.
const QDateTime Start(QDate(2026, 5, 1), QTime(14, 0), Qt::UTC);

// A quiet run: two fresh crystals in the film's set, the shutter open, the rate on target.
AlarmInput quietTick(int i) {
    AlarmInput in;
    // Four ticks make a second; the durations in the tests are worked out from this step.
    in.now = Start.addMSecs(250LL * i);
    in.readingCurrent = true;
    in.sensors = 2;
    // In the 5.0 to 6.0 MHz range these crystals have 90 % and 80 % of their life left, well clear
    // of the 10 % limit.
    in.readings.Freq[1] = 5.9e6;
    in.readings.Freq[2] = 5.8e6;
    in.readings.AvgRate = 2.5;
    in.readings.AvgThick = 0.1;
    in.running = true;
    in.shutterOpen = true;
    // One bit for each sensor: 3 names sensors 1 and 2, matching the two reported above.
    in.film.SensorAvg = 3;
    in.film.EndThick = 1.0;
    in.online = true;
    in.freeMegabytes = 5000;
    return in;
}

AlarmSettings settings() {
    AlarmSettings s;
    // The window from 2 to 3 lies around the quiet rate of 2.5, so a fault can leave it on either
    // side.
    s.RateLow = 2;
    s.RateHigh = 3;
    s.RateSeconds = 1; // four ticks
    return s;
}

SysParams sys() {
    return SysParams::defaults(); // 5.0 .. 6.0 MHz
}

// Matches type, kind and sensor only, not text or time. Alarms that belong to no sensor use 0.
bool has(const std::vector<AlarmEvent>& events, AlarmEvent::Type type, AlarmKind kind, int sensor) {
    for (const AlarmEvent& e : events)
        if (e.type == type && e.kind == kind && e.sensor == sensor) return true;
    return false;
}

struct RuleCase {
    const char* name;
    AlarmKind kind;
    int sensor;
    std::function<void(AlarmInput&)> fault;
    int due; // ticks the fault must last before the alarm is due (the rule's seconds)
    const char* text;
};

// Several faults sit right on their limit to pin down the comparison: 5.1 MHz is exactly 10 % of
// the range, and a thickness of 1.0 equals the film's end thickness. The two rate rules have to
// last 1 s, hence 4 ticks; the others are due at once.
const RuleCase Rules[] = {
    {"crystal low, at exactly its limit", AlarmKind::CrystalLow, 2,
     [](AlarmInput& in) { in.readings.Freq[2] = 5.1e6; }, 0,
     "Crystal 2 low: 10 % of its life left"},
    {"crystal failed below Min Freq", AlarmKind::CrystalFailed, 1,
     [](AlarmInput& in) { in.readings.Freq[1] = 4.99e6; }, 0,
     "Crystal 1 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"},
    {"crystal failed, no frequency while the other reads", AlarmKind::CrystalFailed, 2,
     [](AlarmInput& in) { in.readings.Freq[2] = 0; }, 0,
     "Crystal 2 failed: no frequency while the other sensors read"},
    {"rate low for its seconds", AlarmKind::RateLow, 0,
     [](AlarmInput& in) { in.readings.AvgRate = 1.5; }, 4,
     "Rate low: 1.50 A/s, below 2.00 A/s for 1 s"},
    {"rate high for its seconds", AlarmKind::RateHigh, 0,
     [](AlarmInput& in) { in.readings.AvgRate = 3.5; }, 4,
     "Rate high: 3.50 A/s, above 3.00 A/s for 1 s"},
    {"final thickness reached", AlarmKind::FinalThickness, 0,
     [](AlarmInput& in) { in.readings.AvgThick = 1.0; }, 0,
     "Final thickness reached: 1.000 kA of 1.000 kA"},
    {"link lost during a run", AlarmKind::LinkLost, 0,
     [](AlarmInput& in) {
         in.online = false;
         // A lost link brings no new readings either, so both flags go together.
         in.readingCurrent = false;
     },
     0, "Link lost during the run"},
    {"log or archive failing", AlarmKind::WriteFailed, 0,
     [](AlarmInput& in) { in.writeFailure = QStringLiteral("No space left on device"); }, 0,
     "Writing failed: No space left on device"},
    {"disk low", AlarmKind::DiskLow, 0, [](AlarmInput& in) { in.freeMegabytes = 150; }, 0,
     "Disk low: 150 MB free, less than 200 MB"},
};

} // namespace

// The share is not clamped: 4.5 MHz lies half a range below the bottom and gives -50, 6.2 MHz
// gives 120. A frequency of zero or less has no share at all.
TEST(CrystalLife, ShareOfTheRangeLeftAtTheEdges) {
    const SysParams s = sys();
    const struct {
        double hz;
        std::optional<double> percent;
    } cases[] = {
        {6.0e6, 100}, {5.0e6, 0},   {5.1e6, 10},       {5.55e6, 55},
        {4.5e6, -50}, {6.2e6, 120}, {0, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        // Compared exactly, so the percentage has to come out as a clean 10 or 55, while the
        // fraction below may differ by a few units in the last place.
        EXPECT_EQ(crystalLifePercent(c.hz, s), c.percent);
        if (c.percent) {
            EXPECT_DOUBLE_EQ(*crystalLife(c.hz, s), *c.percent / 100);
        }
    }
    SysParams none = s;
    // A range of no width leaves nothing to divide by, so there is no result.
    none[SysParams::FreqMax] = none[SysParams::FreqMin];
    EXPECT_EQ(crystalLife(5.5e6, none), std::nullopt);
}

// Each rule: not before its condition, raised within two ticks of it, latched as cleared once
// the condition is gone, gone when acknowledged.
TEST(AlarmEngine, EachRuleRaisesLatchesClearsAndIsAcknowledged) {
    for (const RuleCase& c : Rules) {
        SCOPED_TRACE(c.name);
        AlarmEngine engine(settings(), sys());
        // Three quiet ticks come first, then the fault lasts six ticks beyond the time it is due.
        // For a rate rule that is ticks 3 to 12, with quiet ticks 13 to 16 left for it to clear
        // in.
        const int faultFrom = 3, faultUntil = faultFrom + c.due + 6;
        int raisedAt = -1, clearedAt = -1;
        for (int i = 0; i < faultUntil + 4; ++i) {
            AlarmInput in = quietTick(i);
            if (i >= faultFrom && i < faultUntil) c.fault(in);
            const auto events = engine.tick(in);
            // A fault may raise its own alarm only: a crystal without a frequency, for example,
            // must be reported as failed and not as low too.
            for (const AlarmEvent& e : events)
                if (e.kind != c.kind || e.sensor != c.sensor)
                    ADD_FAILURE() << "tick " << i << ": also "
                                  << alarmKindName(e.kind).toStdString();
            if (has(events, AlarmEvent::Raised, c.kind, c.sensor)) {
                EXPECT_EQ(raisedAt, -1) << "raised twice";
                raisedAt = i;
                EXPECT_EQ(events.front().text, QString::fromUtf8(c.text));
            }
            if (has(events, AlarmEvent::Cleared, c.kind, c.sensor)) clearedAt = i;
        }
        const int due = faultFrom + c.due;
        // A rate fault from tick 3 is due at tick 7 and may be raised at 7 or 8; one raised
        // earlier would have ignored the rule's seconds.
        EXPECT_GE(raisedAt, due);
        EXPECT_LE(raisedAt, due + 1);
        EXPECT_GE(clearedAt, faultUntil);
        EXPECT_LE(clearedAt, faultUntil + 1);
        ASSERT_EQ(engine.alarms().size(), 1u); // latched
        EXPECT_FALSE(engine.alarms().front().active);
        // Clearing keeps the time at which the alarm was raised.
        EXPECT_EQ(engine.alarms().front().raised, Start.addMSecs(250LL * raisedAt));
        EXPECT_EQ(engine.unacknowledgedCount(), 1);
        const auto ack = engine.acknowledge(c.kind, c.sensor, Start.addSecs(60));
        EXPECT_TRUE(has(ack, AlarmEvent::Acknowledged, c.kind, c.sensor));
        // The condition has already gone, so acknowledging is all that is left to take the alarm
        // off the list.
        EXPECT_TRUE(engine.alarms().empty());
    }
}

// Readings the instrument did not send this tick (a readout that failed, the link off line,
// sensors it does not report) hold values that would raise every rule on measurements; only
// the link's own alarm may come of them.
TEST(AlarmEngine, NothingIsRaisedFromValuesNotSent) {
    AlarmEngine engine(settings(), sys());
    std::vector<AlarmEvent> all;
    for (int i = 0; i < 40; ++i) {
        AlarmInput in = quietTick(i);
        in.film.SensorAvg = 7; // names sensor 3, which the instrument does not report
        in.readings.Freq[3] = 0;
        // Two good ticks come first, so the engine has seen a normal run before the readings stop.
        if (i >= 2) {
            in.readingCurrent = false;
            in.online = i < 20; // a failed readout, then off line
            // Each value would break a rule if it were believed: below Min Freq, no frequency,
            // rate under 2, thickness past the end.
            in.readings.Freq[1] = 4e6;
            in.readings.Freq[2] = 0;
            in.readings.AvgRate = 0;
            in.readings.AvgThick = 5;
        }
        const auto e = engine.tick(in);
        all.insert(all.end(), e.begin(), e.end());
    }
    // One event in 40 ticks: the 18 ticks of failed readout on line raise nothing, and the lost
    // link is reported at tick 20 and not repeated.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].type, AlarmEvent::Raised);
    EXPECT_EQ(all[0].kind, AlarmKind::LinkLost);
    EXPECT_EQ(all[0].time, Start.addMSecs(250LL * 20));
}

// The rate must stay out of its window for the whole time with the shutter open: a closed
// shutter, or a shutter not read, starts the count again or holds it.
TEST(AlarmEngine, RateCountsOnlyWhileTheShutterIsOpen) {
    AlarmEngine engine(settings(), sys());
    // The closed shutter at tick 3 comes before a full second has passed since tick 0, and the
    // unread one at tick 7 falls inside the second count.
    std::vector<std::optional<bool>> shutter = {true, true, true,         false, true,
                                                true, true, std::nullopt, true,  true};
    int raisedAt = -1;
    for (int i = 0; i < int(shutter.size()); ++i) {
        AlarmInput in = quietTick(i);
        in.shutterOpen = shutter[size_t(i)];
        in.readings.AvgRate = 0.5;
        if (has(engine.tick(in), AlarmEvent::Raised, AlarmKind::RateLow, 0) && raisedAt < 0)
            raisedAt = i;
    }
    // Without the restart at tick 3 the alarm would come at tick 4; if the unread tick 7 restarted
    // the count too, none would come before the ticks run out.
    EXPECT_EQ(raisedAt, 8); // counted from tick 4, one second later
}

TEST(AlarmEngine, AcknowledgedWhileActiveStaysListedUntilItClears) {
    AlarmEngine engine(settings(), sys());
    AlarmInput in = quietTick(0);
    in.online = false;
    in.writeFailure = QStringLiteral("Permission denied");
    engine.tick(in);
    ASSERT_EQ(engine.alarms().size(), 2u);
    const auto ack = engine.acknowledgeAll(in.now);
    EXPECT_EQ(ack.size(), 2u);
    EXPECT_EQ(engine.unacknowledgedCount(), 0);
    EXPECT_EQ(engine.alarms().size(), 2u);                                   // still holding
    EXPECT_TRUE(engine.acknowledge(AlarmKind::LinkLost, 0, in.now).empty()); // once only
    EXPECT_TRUE(engine.tick(in).empty()); // not raised again while it holds

    in = quietTick(1);
    // Writing still fails while the link is back. The link alarm is already acknowledged, so
    // clearing drops it from the list at once and leaves the other.
    in.writeFailure = QStringLiteral("Permission denied");
    const auto events = engine.tick(in);
    EXPECT_TRUE(has(events, AlarmEvent::Cleared, AlarmKind::LinkLost, 0));
    ASSERT_EQ(engine.alarms().size(), 1u);
    EXPECT_EQ(engine.alarms().front().kind, AlarmKind::WriteFailed);

    // Back once it was gone: a new alarm.
    in = quietTick(2);
    in.online = false;
    EXPECT_TRUE(has(engine.tick(in), AlarmEvent::Raised, AlarmKind::LinkLost, 0));
    // The earlier acknowledgement does not carry over to the new link alarm. The write alarm's
    // condition ended on this tick, and it had been acknowledged.
    EXPECT_EQ(engine.unacknowledgedCount(), 1);
}

TEST(AlarmEngine, EscalatesOnceWhenLeftUnacknowledged) {
    AlarmSettings s = settings();
    s.EscalateMinutes = 1;
    AlarmEngine engine(s, sys());
    int escalations = 0, at = -1;
    for (int i = 0; i < 300; ++i) { // 75 s
        AlarmInput in = quietTick(i);
        in.writeFailure = QStringLiteral("Input/output error");
        in.online = i < 100; // link alarm raised at 25 s, acknowledged at once
        auto events = engine.tick(in);
        if (i == 100) engine.acknowledge(AlarmKind::LinkLost, 0, in.now);
        for (const AlarmEvent& e : events)
            if (e.type == AlarmEvent::Escalated) {
                EXPECT_EQ(e.kind, AlarmKind::WriteFailed);
                ++escalations;
                at = i;
            }
    }
    EXPECT_EQ(escalations, 1);
    // Writing fails from tick 0, and one minute is 240 ticks of 250 ms.
    EXPECT_EQ(at, 240);
    EXPECT_TRUE(engine.alarms().front().escalated);
}

TEST(AlarmEngine, SwitchedOffRulesRaiseNothingAndClearWhatTheyRaised) {
    AlarmEngine engine(settings(), sys());
    AlarmInput in = quietTick(0);
    // Above Max Freq counts as failed just as below Min Freq does.
    in.readings.Freq[1] = 7e6;
    in.freeMegabytes = 1;
    engine.tick(in);
    ASSERT_EQ(engine.alarms().size(), 2u);
    AlarmSettings off = settings();
    // A limit of 0 switches its rule off.
    off.CrystalFailed = 0;
    off.DiskLowMB = 0;
    engine.setSettings(off);
    // The same input again, with both faults still present, so the clearing can come only from the
    // new settings.
    const auto events = engine.tick(in);
    EXPECT_TRUE(has(events, AlarmEvent::Cleared, AlarmKind::CrystalFailed, 1));
    EXPECT_TRUE(has(events, AlarmEvent::Cleared, AlarmKind::DiskLow, 0));
    EXPECT_EQ(events.size(), 2u);
}

// What the broker is told of each event: the alarm as it stands after it.
TEST(AlarmEngine, EventMessagesCarryTheAlarmAfterTheEvent) {
    AlarmEngine engine(settings(), sys());
    AlarmInput in = quietTick(0);
    // 0.05 MHz above the bottom of a 1 MHz range is 5 %, the figure expected in the text.
    in.readings.Freq[2] = 5.05e6;
    const auto raised = engine.tick(in);
    ASSERT_EQ(raised.size(), 1u);
    QJsonObject m = alarmEventMessage(raised[0]);
    EXPECT_EQ(m.value("event").toString(), QStringLiteral("raised"));
    EXPECT_EQ(m.value("kind").toString(), QStringLiteral("crystalLow"));
    EXPECT_EQ(m.value("sensor").toInt(), 2);
    EXPECT_EQ(m.value("text").toString(), QStringLiteral("Crystal 2 low: 5 % of its life left"));
    EXPECT_TRUE(m.value("active").toBool());
    EXPECT_FALSE(m.value("acknowledged").toBool());

    // The cleared alarm is not acknowledged yet, so it stays listed and acknowledgeAll below still
    // has an event to return.
    const auto cleared = engine.tick(quietTick(1));
    ASSERT_EQ(cleared.size(), 1u);
    m = alarmEventMessage(cleared[0]);
    EXPECT_EQ(m.value("event").toString(), QStringLiteral("cleared"));
    EXPECT_FALSE(m.value("active").toBool());

    m = alarmEventMessage(engine.acknowledgeAll(quietTick(2).now).at(0));
    EXPECT_EQ(m.value("event").toString(), QStringLiteral("acknowledged"));
    EXPECT_TRUE(m.value("acknowledged").toBool());
    // Still the time of the first tick, though this event belongs to the third.
    EXPECT_EQ(m.value("raised").toString(), isoTime(Start));
    // Cleared and acknowledged, the alarm has left the list, so there is nothing to sample.
    EXPECT_TRUE(alarmSamples(engine.alarms()).isEmpty());
}

// A log or archive not made yet, in folders not made yet, counts by the nearest folder there is.
TEST(DiskSpace, FilesNotMadeYetCountByTheNearestFolder) {
    QTemporaryDir dir;
    // With no file to go by there is no figure, rather than a figure of 0.
    EXPECT_EQ(leastFreeMegabytes({}), std::nullopt);
    EXPECT_EQ(leastFreeMegabytes({QString()}), std::nullopt);
    // Only the temporary folder itself exists; a, b and c do not, so the search has to climb three
    // levels.
    const auto free = leastFreeMegabytes({dir.filePath(QStringLiteral("a/b/c/tamrix.txt"))});
    ASSERT_TRUE(free.has_value());
    // The amount depends on the machine running the test, so only its sign is checked.
    EXPECT_GT(*free, 0);
}
