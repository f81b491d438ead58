// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QDateTime;

namespace tamrix {

class Clock;
class EventPump;

constexpr double SecondsPerDay = 86400.0;

// Seconds from start to now on the seconds-since-midnight clock, across one midnight.
double ElapsedSeconds(double start, double now);

// Processes events until at least `seconds` have passed on the clock, sleeping in the event
// loop between rounds. Returns early once `done` (when given) reports true.
void Delay(EventPump& pump, const Clock& clock, double seconds,
           const std::function<bool()>& done = {});

// Local time to the millisecond with its offset from UTC, as the JSON texts and the console's
// watch lines carry it: "2026-05-01T14:03:12.250+02:00".
QString isoTime(const QDateTime& time);

} // namespace tamrix
