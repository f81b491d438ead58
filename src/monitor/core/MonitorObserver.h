// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/RunMode.h"

#include <QString>

namespace tamrix {

struct FilmRecord;
struct LinkStateView;
struct Readings;

// How a run ended.
struct RunEnd {
    double duration = 0; // seconds from START to STOP
    double finalAverageThickness = 0;
    QString logFile;      // empty when the run was not logged
    bool closing = false; // the program closed during the run, rather than STOP ending it
};

// What the update cycle tells those who follow the instrument from elsewhere (the lab's
// broker). Each call comes after the cycle did its own part, and must not wait.
class MonitorObserver {
public:
    virtual ~MonitorObserver() = default;

    // A reading was filed. `sensors`: the count the instrument reports.
    virtual void readingFiled(const Readings& r, int sensors, RunMode mode) = 0;
    // `film` is film `number` of the instrument, the one the run deposits.
    virtual void runStarted(int number, const FilmRecord& film) = 0;
    virtual void runEnded(int number, const FilmRecord& film, const RunEnd& end) = 0;
    // The operator made film `number` the active one.
    virtual void filmChanged(int number, const FilmRecord& film) = 0;
    // The status bar was told how the link stands; it is told often, mostly the same.
    virtual void linkStateShown(const LinkStateView& v, int sensors) = 0;
    // The operator's Zero was carried out: the run clock starts again from 0.
    virtual void zeroed() {}
    // The shutter as a tick read it (Instrument::NoShutterReading when unread).
    virtual void shutterRead(qint16 state) { (void)state; }
    // The end of every tick that ran, whether or not it filed a reading (`filed`): the one
    // place for what follows the ticks themselves (the archive's flush, the alarm rules).
    virtual void ticked(bool filed) { (void)filed; }
};

} // namespace tamrix
