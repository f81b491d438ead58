// SPDX-License-Identifier: GPL-3.0-or-later
// SystemClock over a fake time source: the local time of day from the monotonic count, with the
// zone consulted now and then, across midnight, summer time and drift between the clocks.
#include "platform/SystemClock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace tamrix;

namespace {

constexpr double Day = 86400.0;

// A monotonic count the test moves, and a local time of day that follows it at `rate` from
// `startOfDay`, shifted by zone changes at given monotonic seconds. Announced changes are told
// ahead as the system's zone would tell its summer time; unannounced ones are the operator
// picking another zone.
struct FakeTime : SystemClock::TimeSource {
    double monoSeconds = 1000;
    double startOfDay = 12 * 3600.0;
    double rate = 1.0;
    std::map<double, double> shifts; // monotonic second -> change of offset in seconds
    std::map<double, bool> announced;
    mutable int zoneReads = 0;

    qint64 monotonicNs() const override { return qint64(std::llround(monoSeconds * 1e9)); }
    SystemClock::LocalReading localTime() const override {
        ++zoneReads;
        SystemClock::LocalReading r;
        r.monotonicNs = monotonicNs();
        r.secondsSinceMidnight = truth();
        r.secondsToZoneChange = -1;
        for (const auto& [at, a] : announced)
            if (a && at > monoSeconds) {
                r.secondsToZoneChange = (at - monoSeconds) * rate;
                break;
            }
        return r;
    }
    double truth() const {
        double t = startOfDay + (monoSeconds - 1000) * rate;
        for (const auto& [at, shift] : shifts)
            if (monoSeconds >= at) t += shift;
        return std::fmod(std::fmod(t, Day) + Day, Day);
    }
    void change(double inSeconds, double shift, bool announce) {
        shifts[monoSeconds + inSeconds] = shift;
        announced[monoSeconds + inSeconds] = announce;
    }
};

} // namespace

TEST(SystemClock, ReadsTheZoneOncePerMinuteNotPerCall) {
    FakeTime time;
    SystemClock clock(time);
    for (int i = 0; i < 5900; ++i) {
        EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth(), 1e-6);
        time.monoSeconds += 0.01;
    }
    EXPECT_EQ(time.zoneReads, 1);
    time.monoSeconds += 1.0;
    EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth(), 1e-6);
    EXPECT_EQ(time.zoneReads, 2);
}

TEST(SystemClock, WrapsAtLocalMidnight) {
    // However the minute falls against midnight, the value runs up to midnight and on from 0.
    for (double start : {Day - 30.5, Day - 60.0, Day - 0.001, Day - 90.25}) {
        SCOPED_TRACE(start);
        FakeTime time;
        time.startOfDay = start;
        SystemClock clock(time);
        double last = clock.secondsSinceMidnight();
        bool wrapped = false;
        for (double t = 0; t < 120; t += 0.0625) {
            time.monoSeconds = 1000 + t;
            const double s = clock.secondsSinceMidnight();
            EXPECT_NEAR(s, time.truth(), 1e-6) << "at +" << t;
            EXPECT_GE(s, 0);
            EXPECT_LT(s, Day);
            if (s < last) wrapped = true;
            last = s;
        }
        EXPECT_TRUE(wrapped);
    }
}

TEST(SystemClock, FollowsSummerTimeAtTheChangeItself) {
    struct Case {
        const char* name;
        double shift;
    } cases[] = {{"clocks go forward", 3600}, {"clocks go back", -3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        time.startOfDay = 1 * 3600 + 59 * 60;
        time.change(60.5 + 17.25, c.shift, true); // not on a minute of the clock's own
        SystemClock clock(time);
        for (double t = 0; t < 150; t += 0.125) {
            time.monoSeconds = 1000 + t;
            EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth(), 1e-6) << "at +" << t;
        }
    }
}

TEST(SystemClock, AnotherZoneShowsWithinAMinute) {
    FakeTime time;
    SystemClock clock(time);
    clock.secondsSinceMidnight();
    time.change(10, 5 * 3600, false);
    time.monoSeconds += 10;
    EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth() - 5 * 3600, 1e-6); // not seen yet
    time.monoSeconds += SystemClock::RecheckSeconds - 10;
    EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth(), 1e-6);
}

TEST(SystemClock, DriftNeverRunsTheTimeBackwards) {
    // The local time runs slower than the monotonic count (a thousand times more than real
    // clocks drift): each new offset would put the time back a little. It holds instead, and
    // stays close to the local time.
    for (double rate : {0.999, 1.001}) {
        SCOPED_TRACE(rate);
        FakeTime time;
        time.rate = rate;
        SystemClock clock(time);
        double last = clock.secondsSinceMidnight();
        for (double t = 0; t < 600; t += 0.01) {
            time.monoSeconds = 1000 + t;
            const double s = clock.secondsSinceMidnight();
            EXPECT_GE(s, last) << "at +" << t;
            EXPECT_NEAR(s, time.truth(), 0.07) << "at +" << t;
            last = s;
        }
    }
    // A real step back (the clock set back by hand) shows, by the next minute, as it did on
    // the system clock.
    FakeTime time;
    SystemClock clock(time);
    clock.secondsSinceMidnight();
    time.change(5, -30, false);
    time.monoSeconds += SystemClock::RecheckSeconds;
    EXPECT_NEAR(clock.secondsSinceMidnight(), time.truth(), 1e-6);
}
