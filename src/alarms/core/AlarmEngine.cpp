// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/AlarmEngine.h"

#include "alarms/core/AlarmText.h"
#include "commands/CrystalLife.h"

#include <algorithm>

namespace tamrix {

namespace {

// Decides which alarms are listed and reports each change as an event. On every tick() the find
// functions judge the input and emit findings of Holds, Clear or Unknown per kind and sensor;
// apply() then merges these into m_alarms, and escalate() marks those left unacknowledged too
// long. Unknown changes nothing, so a missing reading neither raises nor clears an alarm. The list
// holds at most one alarm per kind and sensor, newest last, and an alarm leaves it once it is both
// inactive and acknowledged.
QString number(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// SensorAvg is a bit set with bit 0 for sensor 1: the value 5 (binary 101) names sensors 1 and 3.
// The range test is written so that NaN fails it too, before the cast to int.
bool inSensorSet(const FilmRecord& film, int sensor) {
    const double bits = film.SensorAvg;
    if (!(bits >= 0 && bits < 64)) return false; // no set that names sensors 1..6
    return (static_cast<int>(bits) >> (sensor - 1)) & 1;
}

} // namespace

AlarmEngine::AlarmEngine(const AlarmSettings& settings, const SysParams& sys)
    : m_settings(settings), m_sys(sys) {}

std::vector<Alarm>::iterator AlarmEngine::find(AlarmKind kind, int sensor) {
    return std::find_if(m_alarms.begin(), m_alarms.end(),
                        [&](const Alarm& a) { return a.sameAs(kind, sensor); });
}

int AlarmEngine::unacknowledgedCount() const {
    return int(std::count_if(m_alarms.begin(), m_alarms.end(),
                             [](const Alarm& a) { return !a.acknowledged; }));
}

// Judges each crystal from the current reading alone, with no memory between ticks. Without a
// current reading an enabled rule emits no finding, which leaves its alarm as it was.
void AlarmEngine::findCrystals(const AlarmInput& in, std::vector<Finding>& out) const {
    const bool failedOn = m_settings.CrystalFailed == 1;
    const double lowPercent = m_settings.CrystalLowPercent;
    for (int s = 1; s <= Readings::MaxSensors; ++s) {
        if (!in.readingCurrent) {
            // A rule switched off clears at once; the others wait for a reading.
            if (!failedOn) out.push_back({AlarmKind::CrystalFailed, s, State::Clear, {}});
            if (!(lowPercent > 0)) out.push_back({AlarmKind::CrystalLow, s, State::Clear, {}});
            continue;
        }
        const bool read = s <= in.sensors;
        // A sensor that is not read or not in the film's set gets Clear for both kinds, so taking
        // it out of the set ends its alarms.
        const bool used = read && inSensorSet(in.film, s);
        const double f = in.readings.Freq[s];
        bool othersRead = false;
        for (int t = 1; t <= std::min(in.sensors, Readings::MaxSensors); ++t)
            othersRead = othersRead || (t != s && in.readings.Freq[t] > 0);
        // 0 Hz is a crystal that gives no frequency; it has failed only while the others
        // give theirs, as an instrument that measures nothing reads 0 everywhere.
        const bool missing = !(f > 0);
        // With sensors 1 and 2 in use, readings of 5.9 and 0 make sensor 2 failed; 0 and 0 make
        // neither failed.
        const bool failed = used && (missing ? othersRead : !withinCrystalLimits(f, m_sys));
        QString failedText;
        if (failed)
            failedText = missing ? alarmSourcePattern(AlarmTextId::CrystalFailedMissing).arg(s)
                                 : alarmSourcePattern(AlarmTextId::CrystalFailedOutside)
                                       .arg(s)
                                       .arg(number(f, 1), number(m_sys[SysParams::FreqMin], 1),
                                            number(m_sys[SysParams::FreqMax], 1));
        out.push_back({AlarmKind::CrystalFailed, s,
                       failedOn && failed ? State::Holds : State::Clear, failedText});

        const auto life = used ? crystalLifePercent(f, m_sys) : std::nullopt;
        // A failed crystal is not reported as low as well, even when the CrystalFailed rule is
        // off. The limit itself counts as low: 10 % left with a limit of 10 holds.
        const bool low = lowPercent > 0 && life && !failed && *life <= lowPercent;
        out.push_back({AlarmKind::CrystalLow, s, low ? State::Holds : State::Clear,
                       low ? alarmSourcePattern(AlarmTextId::CrystalLow)
                                 .arg(s)
                                 .arg(number(std::max(0.0, *life), 0))
                           : QString()});
    }
}

// Raises only after the rate has been outside its limit for RateSeconds; watch.since remembers
// when that stretch began. With a low limit of 2 and 5 seconds, a rate of 1.5 first seen at
// 10:00:00 gives Unknown until 10:00:05, then Holds.
void AlarmEngine::findRate(const AlarmInput& in, AlarmKind kind, RateWatch& watch,
                           std::vector<Finding>& out) {
    const bool high = kind == AlarmKind::RateHigh;
    const double limit = high ? m_settings.RateHigh : m_settings.RateLow;
    if (!(limit > 0)) {
        watch.since.reset();
        out.push_back({kind, 0, State::Clear, {}});
        return;
    }
    // Only a shutter known to be closed matches here and restarts the timing; an unknown position
    // falls through to the next check.
    if (in.shutterOpen == false) {
        watch.since.reset();
        out.push_back({kind, 0, State::Clear, {}});
        return;
    }
    // The start time is kept, so a gap in the readings counts towards the seconds if the rate is
    // still outside afterwards.
    if (!in.readingCurrent || !in.shutterOpen) {
        out.push_back({kind, 0, State::Unknown, {}});
        return;
    }
    const double rate = in.readings.AvgRate;
    // A rate exactly at the limit is inside.
    const bool outside = high ? rate > limit : rate < limit;
    if (!outside) {
        watch.since.reset();
        out.push_back({kind, 0, State::Clear, {}});
        return;
    }
    if (!watch.since) watch.since = in.now;
    const double seconds = std::max(0.0, m_settings.RateSeconds);
    if (watch.since->msecsTo(in.now) < qint64(seconds * 1000)) {
        out.push_back({kind, 0, State::Unknown, {}}); // not yet for long enough
        return;
    }
    out.push_back({kind, 0, State::Holds,
                   alarmSourcePattern(high ? AlarmTextId::RateHigh : AlarmTextId::RateLow)
                       .arg(number(rate, 2), number(limit, 2), QString::number(seconds))});
}

// Judges the rules that concern the run and the computer. The tests for a rule being off or not
// applicable come before those for missing data, so ending a run clears the thickness alarm even
// when no reading is current.
void AlarmEngine::findRun(const AlarmInput& in, std::vector<Finding>& out) const {
    const double end = in.film.EndThick;
    if (m_settings.FinalThickness != 1 || !in.running || !(end > 0))
        out.push_back({AlarmKind::FinalThickness, 0, State::Clear, {}});
    else if (!in.readingCurrent)
        out.push_back({AlarmKind::FinalThickness, 0, State::Unknown, {}});
    else if (in.readings.AvgThick >= end)
        out.push_back({AlarmKind::FinalThickness, 0, State::Holds,
                       alarmSourcePattern(AlarmTextId::FinalThickness)
                           .arg(number(in.readings.AvgThick, 3), number(end, 3))});
    else
        out.push_back({AlarmKind::FinalThickness, 0, State::Clear, {}});

    const bool lost = m_settings.LinkLost == 1 && in.running && !in.online;
    // The text is passed along even with Clear; apply() uses it only when it raises an alarm.
    out.push_back({AlarmKind::LinkLost, 0, lost ? State::Holds : State::Clear,
                   alarmSourcePattern(AlarmTextId::LinkLost)});

    const bool failing = m_settings.WriteFailed == 1 && !in.writeFailure.isEmpty();
    out.push_back({AlarmKind::WriteFailed, 0, failing ? State::Holds : State::Clear,
                   alarmSourcePattern(AlarmTextId::WriteFailed).arg(in.writeFailure)});

    const double limit = m_settings.DiskLowMB;
    // The alarm needs less free space than the limit: with a limit of 500, 499 MB holds and 500 MB
    // is clear.
    if (!(limit > 0))
        out.push_back({AlarmKind::DiskLow, 0, State::Clear, {}});
    else if (!in.freeMegabytes)
        out.push_back({AlarmKind::DiskLow, 0, State::Unknown, {}});
    else
        out.push_back({AlarmKind::DiskLow, 0,
                       *in.freeMegabytes < limit ? State::Holds : State::Clear,
                       alarmSourcePattern(AlarmTextId::DiskLow)
                           .arg(number(*in.freeMegabytes, 0), QString::number(limit))});
}

void AlarmEngine::apply(const Finding& f, const QDateTime& now, std::vector<AlarmEvent>& events) {
    auto it = find(f.kind, f.sensor);
    if (f.state == State::Holds) {
        // An alarm that still holds keeps its first text and raised time, so the values it quotes
        // are those found when it was raised.
        if (it != m_alarms.end() && it->active) return;
        // Reached for an inactive alarm still waiting to be acknowledged. Its replacement starts
        // unescalated and with a new raised time.
        if (it != m_alarms.end()) m_alarms.erase(it); // came back: raised anew, newest last
        m_alarms.push_back({f.kind, f.sensor, f.text, now, true, false, false, {}});
        events.push_back({AlarmEvent::Raised, f.kind, f.sensor, f.text, now, m_alarms.back()});
    } else if (f.state == State::Clear && it != m_alarms.end() && it->active) {
        it->active = false;
        it->cleared = now;
        events.push_back({AlarmEvent::Cleared, f.kind, f.sensor, it->text, now, *it});
        // Must come after the event has copied the alarm, as erasing invalidates the iterator.
        if (it->acknowledged) m_alarms.erase(it);
    }
}

// Escalates an alarm once, counted from when it was raised; one that has cleared but was never
// acknowledged escalates too. A setting of 0.5 minutes means 30000 ms, and 0 or less turns this
// off.
void AlarmEngine::escalate(const QDateTime& now, std::vector<AlarmEvent>& events) {
    const double minutes = m_settings.EscalateMinutes;
    if (!(minutes > 0)) return;
    for (Alarm& a : m_alarms)
        if (!a.acknowledged && !a.escalated && a.raised.msecsTo(now) >= qint64(minutes * 60000)) {
            a.escalated = true;
            events.push_back({AlarmEvent::Escalated, a.kind, a.sensor, a.text, now, a});
        }
}

std::vector<AlarmEvent> AlarmEngine::tick(const AlarmInput& in) {
    std::vector<Finding> findings;
    findCrystals(in, findings);
    findRate(in, AlarmKind::RateLow, m_rateLow, findings);
    findRate(in, AlarmKind::RateHigh, m_rateHigh, findings);
    findRun(in, findings);
    std::vector<AlarmEvent> events;
    for (const Finding& f : findings) apply(f, in.now, events);
    escalate(in.now, events);
    return events;
}

// Returns no event for an alarm that is not listed or is already acknowledged, so a repeated
// request does nothing.
std::vector<AlarmEvent> AlarmEngine::acknowledge(AlarmKind kind, int sensor, const QDateTime& now) {
    auto it = find(kind, sensor);
    if (it == m_alarms.end() || it->acknowledged) return {};
    it->acknowledged = true;
    std::vector<AlarmEvent> events{{AlarmEvent::Acknowledged, kind, sensor, it->text, now, *it}};
    // One whose condition is gone has nothing left to show.
    if (!it->active) m_alarms.erase(it);
    return events;
}

std::vector<AlarmEvent> AlarmEngine::acknowledgeAll(const QDateTime& now) {
    std::vector<AlarmEvent> events;
    // The keys are collected first because acknowledge() can erase from m_alarms, which would
    // upset a loop running over it.
    std::vector<std::pair<AlarmKind, int>> keys;
    for (const Alarm& a : m_alarms) keys.emplace_back(a.kind, a.sensor);
    for (const auto& [kind, sensor] : keys) {
        auto e = acknowledge(kind, sensor, now);
        events.insert(events.end(), e.begin(), e.end());
    }
    return events;
}

} // namespace tamrix
