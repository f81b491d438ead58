// SPDX-License-Identifier: GPL-3.0-or-later
// The rules fed by the program's own readout from tamrix-sim over loopback TCP, tick by tick as
// the update cycle reads: the simulator's crystal and rate faults raise their alarms within
// two ticks, and line faults raise nothing but the link's.
#include "FakeDialogs.h"
#include "SimProcess.h"
#include "alarms/core/AlarmEngine.h"
#include "commands/Instrument.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <map>

using namespace tamrix;

namespace {

class AlarmSim : public ::testing::Test {
protected:
    bool start(const QStringList& faults) {
        link.Comm_SetPortControl(&serial);
        link.Comm_SetSocketControl(&tcp);
        const QString line =
            sim.start(QStringList{"--tcp", "127.0.0.1:0", "--sensors", "3"} + faults);
        if (!line.startsWith("tcp 127.0.0.1:")) {
            ADD_FAILURE() << "simulator: " << line.toStdString();
            return false;
        }
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = line.section(':', -1);
        return link.Comm_Connect();
    }

    // One tick of the cycle: read, then hand the rules what was read. Returns the events.
    std::vector<AlarmEvent> tick(AlarmEngine& engine) {
        pump.waitForEvents(250);
        AlarmInput in;
        in.now = QDateTime::currentDateTime();
        in.online = link.Comm_IsOnline();
        if (!in.online) link.Comm_Connect(); // as the cycle reconnects; this tick reads nothing
        in.readingCurrent = in.online && !cmds.ReadData();
        const qint16 shutter = in.readingCurrent ? cmds.GetShutter() : Instrument::NoShutterReading;
        if (shutter != Instrument::NoShutterReading) in.shutterOpen = shutter == 1;
        in.readings = cmds.readings;
        in.sensors = link.Comm_GetSensorCount();
        in.running = true;
        in.film.SensorAvg = 7; // sensors 1 to 3
        in.film.EndThick = 100;
        last = in;
        return engine.tick(in);
    }

    QtEventPump pump;
    SystemClock clock;
    fakes::FakeDialogs dialogs;
    QtTcpClient tcp;
    QtSerialPort serial;
    Link link{pump, clock, dialogs};
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    sim::SimProcess sim;
    AlarmInput last;
};

} // namespace

TEST_F(AlarmSim, CrystalAndRateFaultsRaiseWithinTwoTicks) {
    ASSERT_TRUE(
        start({"--crystal-fall", "2:120000", "--dead-sensor", "3:1.5", "--rate-drift", "1"}));
    cmds.SetShutter(1);
    // Crystal 2 falls through its last 10 % (100 kHz) in some three ticks, so one reading at
    // least lands there even on a slow machine.
    AlarmSettings s;
    s.RateHigh = 4;
    s.RateSeconds = 1;
    AlarmEngine engine(s, SysParams::defaults());
    // Per alarm: the tick its condition was first seen in a reading, and the tick it was raised.
    using Key = std::pair<AlarmKind, int>;
    std::map<Key, int> seen, raised;
    const std::pair<Key, std::function<bool(const AlarmInput&)>> conditions[] = {
        {{AlarmKind::CrystalLow, 2},
         [](const AlarmInput& in) { return in.readings.Freq[2] <= 5.1e6; }},
        {{AlarmKind::CrystalFailed, 2},
         [](const AlarmInput& in) { return in.readings.Freq[2] < 5e6; }},
        {{AlarmKind::CrystalFailed, 3},
         [](const AlarmInput& in) { return in.readings.Freq[3] == 0; }},
    };
    std::optional<QDateTime> rateOutSince;
    const QDeadlineTimer deadline(30000);
    for (int i = 0; raised.size() < 4 && !deadline.hasExpired(); ++i) {
        const auto events = tick(engine);
        ASSERT_TRUE(last.readingCurrent) << "tick " << i;
        for (const auto& [key, holds] : conditions)
            if (holds(last) && !seen.count(key)) seen[key] = i;
        // Above the limit for a second on end: noise may take it back under for a tick.
        if (last.readings.AvgRate <= 4)
            rateOutSince.reset();
        else if (!rateOutSince)
            rateOutSince = last.now;
        if (rateOutSince && rateOutSince->msecsTo(last.now) >= 1000 &&
            !seen.count({AlarmKind::RateHigh, 0}))
            seen[{AlarmKind::RateHigh, 0}] = i;
        for (const AlarmEvent& e : events) {
            ASSERT_NE(e.kind, AlarmKind::LinkLost);
            if (e.type == AlarmEvent::Raised) raised.emplace(Key{e.kind, e.sensor}, i);
        }
    }
    for (const Key& k : {Key{AlarmKind::CrystalLow, 2}, Key{AlarmKind::CrystalFailed, 2},
                         Key{AlarmKind::CrystalFailed, 3}, Key{AlarmKind::RateHigh, 0}}) {
        SCOPED_TRACE(alarmKindName(k.first).toStdString() + " " + std::to_string(k.second));
        ASSERT_TRUE(seen.count(k) && raised.count(k));
        EXPECT_GE(raised[k], seen[k]);
        EXPECT_LE(raised[k], seen[k] + 1);
    }
    // Latched: crystal 2 low has given way to failed, and stays listed, cleared.
    const auto& list = engine.alarms();
    const auto low = std::find_if(list.begin(), list.end(), [](const Alarm& a) {
        return a.sameAs(AlarmKind::CrystalLow, 2);
    });
    ASSERT_NE(low, list.end());
    EXPECT_FALSE(low->active);
}

// Lost and spoilt replies, and a connection that breaks off: readouts fail, and no value read
// as 0 or kept from before may raise an alarm on a measurement.
TEST_F(AlarmSim, LineFaultsRaiseOnlyTheLinksAlarm) {
    ASSERT_TRUE(start({"--drop-every", "9", "--corrupt-every", "13", "--garbage-every", "5",
                       "--disconnect-after", "40"}));
    cmds.SetShutter(1);
    AlarmSettings s;
    s.RateLow = 1;
    s.RateHigh = 4;
    s.RateSeconds = 0.5;
    AlarmEngine engine(s, SysParams::defaults());
    int failedReadouts = 0;
    const QDeadlineTimer deadline(30000);
    for (int i = 0; i < 24 && !deadline.hasExpired(); ++i) {
        for (const AlarmEvent& e : tick(engine))
            EXPECT_EQ(e.kind, AlarmKind::LinkLost) << alarmKindName(e.kind).toStdString();
        failedReadouts += last.readingCurrent ? 0 : 1;
    }
    EXPECT_GT(failedReadouts, 0); // the faults did hit
}
