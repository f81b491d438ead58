// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemClock.h"

#include <QTimeZone>
#include <algorithm>
#include <ctime>

namespace tamrix {

namespace {

// Tells the local time of day as a base reading plus the monotonic time elapsed since it.
// secondsSinceMidnight() asks the source for the count alone while the base is valid, and
// otherwise has setOffset() take a fresh reading first. told() joins base, elapsed time and held
// value, and its result may pass 86400 until the caller wraps it. The base fields are mutable
// state changed inside const calls, without a lock.
constexpr double Day = 86400.0;

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class SystemTimeSource : public SystemClock::TimeSource {
public:
    qint64 monotonicNs() const override {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return nanoseconds(t);
    }

    SystemClock::LocalReading localTime() const override {
        // The zone may have been changed since the last reading.
        tzset();
        // The two clocks are read back to back so that the pair describes one moment; work placed
        // between them would become an error in the offset.
        timespec wall{}, mono{};
        clock_gettime(CLOCK_REALTIME, &wall);
        clock_gettime(CLOCK_MONOTONIC, &mono);
        tm local{};
        localtime_r(&wall.tv_sec, &local);
        SystemClock::LocalReading r;
        r.monotonicNs = nanoseconds(mono);
        // A leap second (tm_sec 60) counts as 59, so 23:59:60.5 reads as 86399.5 and the result
        // stays below Day.
        r.secondsSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 +
                                 std::min(local.tm_sec, 59) + wall.tv_nsec / 1e9;
        r.secondsToZoneChange = -1;
        const QTimeZone zone = QTimeZone::systemTimeZone();
        if (zone.isValid() && zone.hasTransitions()) {
            const QDateTime at = QDateTime::fromSecsSinceEpoch(wall.tv_sec, Qt::UTC);
            const QTimeZone::OffsetData next = zone.nextTransition(at);
            if (next.atUtc.isValid())
                r.secondsToZoneChange =
                    double(next.atUtc.toSecsSinceEpoch() - wall.tv_sec) - wall.tv_nsec / 1e9;
        }
        return r;
    }
};

const SystemClock::TimeSource& systemSource() {
    static const SystemTimeSource source;
    return source;
}

} // namespace

SystemClock::SystemClock() : SystemClock(systemSource()) {}

SystemClock::SystemClock(const TimeSource& source) : m_source(source) {}

double SystemClock::told(qint64 mono) const {
    return std::max(m_baseSeconds + double(mono - m_baseMono) / 1e9, m_holdAt);
}

// Lag is taken the short way round midnight. If the clock told 86400.1 (wrapped to 0.1) and the
// reading is 86399.9, the raw lag of -86399.8 becomes 0.2 and the hold is 86400.1, which the
// caller wraps back to 0.1.
void SystemClock::setOffset() const {
    const LocalReading r = m_source.localTime();
    double holdAt = 0;
    if (m_set) {
        // What this clock tells at the reading's moment, and how far the reading lags it.
        double was = told(r.monotonicNs);
        if (was >= Day) was -= Day;
        double lag = was - r.secondsSinceMidnight;
        if (lag > Day / 2) lag -= Day;
        if (lag < -Day / 2) lag += Day;
        if (lag > 0 && lag < DriftSeconds) holdAt = r.secondsSinceMidnight + lag;
    }
    m_baseMono = r.monotonicNs;
    m_baseSeconds = r.secondsSinceMidnight;
    m_holdAt = holdAt;
    // Trusted until the next minute, midnight or change of offset, whichever comes first.
    double trust = std::min(RecheckSeconds, Day - r.secondsSinceMidnight);
    if (r.secondsToZoneChange >= 0) trust = std::min(trust, r.secondsToZoneChange);
    // The floor of 1000 ns keeps the new base valid for a moment even when midnight or a zone
    // change is closer than that.
    m_validUntil = r.monotonicNs + std::max<qint64>(qint64(trust * 1e9), 1000);
    m_set = true;
}

double SystemClock::secondsSinceMidnight() const {
    qint64 mono = m_source.monotonicNs();
    if (!m_set || mono < m_baseMono || mono >= m_validUntil) {
        setOffset();
        // The count was read before setOffset() took its own, so it can lie before the new base;
        // unraised, it would give a negative elapsed time.
        mono = std::max(mono, m_baseMono);
    }
    const double s = told(mono);
    return s >= Day ? s - Day : s;
}

double SystemClock::monotonicSeconds() const {
    return double(m_source.monotonicNs()) / 1e9;
}

// Bypasses the base and the held value, so it can differ slightly from secondsSinceMidnight()
// during a hold.
QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace tamrix
