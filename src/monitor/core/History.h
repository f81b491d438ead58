// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/Sample.h"

#include <QtGlobal>
#include <array>

namespace tamrix {

// The readings of one run, in a ring of 500 slots numbered 1..500 (slot 0 unused). Slot
// HistIndex of both buffers always describes the same reading. The charts read it.
struct History : SampleSink {
    static constexpr int Slots = 500;
    static constexpr int Sensors = 6;

    // Per slot: elapsed time (s), average rate (A/s), average thickness (kA).
    std::array<std::array<double, 3>, Slots + 1> AvgHistory{};
    // Per slot: elapsed time (s), then the rate (A/s) of sensors 1..6.
    std::array<std::array<double, Sensors + 1>, Slots + 1> ChanHistory{};
    // Latest crystal frequency (Hz) of sensors 1..6 (index 0 unused).
    std::array<double, Sensors + 1> ChanFreq{};

    qint16 HistIndex = 1;
    qint16 HistStart = 1;
    bool HistWrapped = false;

    // Clears every slot of both buffers to 0 and starts again at slot 1, not wrapped.
    void reset();
    // Next slot; past 500 back to HistStart, noting the wrap.
    void advance();
    // Files a reading in slot HistIndex: its time, averages, its sensors' rates (rounded as
    // the charts and the log show them) and frequencies.
    void sampleFiled(const Sample& s) override;
};

} // namespace tamrix
