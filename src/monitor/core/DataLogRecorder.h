// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix {

// The data log file as the run mode and the update cycle drive it. The caller decides whether
// logging is on and whether a reading lies in the log window (DataLogSettings::inWindow).
class DataLogRecorder {
public:
    virtual ~DataLogRecorder() = default;

    // At run start: deletes or size-checks the file, notes the last log time.
    virtual void InitDataLog() = 0;
    // Start line and column header of a run.
    virtual void writeRunStart() = 0;
    // A data line for the reading just filed, when the interval has passed.
    virtual void UpdateDataLog() = 0;
    // End block of a run.
    virtual void writeRunEnd() = 0;
};

} // namespace tamrix
