// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tamrix {

// What the alarm rules look at, once per tick of the update cycle.
struct AlarmInput {
    QDateTime now;
    // Whether `readings` came from the instrument in this tick. When not (off line, a readout
    // that failed, a tick that read nothing), no rule on a measured value changes its state.
    bool readingCurrent = false;
    Readings readings;
    int sensors = 0; // the instrument's sensor count: Freq of 1..sensors was read
    bool running = false;
    std::optional<bool> shutterOpen; // none while the shutter was not read
    FilmRecord film;                 // the active film: its sensor set and final thickness
    bool online = false;
    // Why the last write of the data log or the run archive failed; empty while they succeed.
    QString writeFailure;
    // Least free space (MB) where the log and the archive live; none when not known.
    std::optional<double> freeMegabytes;
};

} // namespace tamrix
