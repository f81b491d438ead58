// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/History.h"

#include "commands/Instrument.h"
#include "support/NumberText.h"

namespace tamrix {

// Fills the ring one slot at a time: sampleFiled writes the slot at HistIndex and only advance
// moves on, so a second filing without advance overwrites the first.
void History::reset() {
    for (auto& slot : AvgHistory) slot.fill(0);
    for (auto& slot : ChanHistory) slot.fill(0);
    HistWrapped = false;
    HistStart = 1;
    HistIndex = 1;
}

void History::sampleFiled(const Sample& s) {
    const auto i = size_t(HistIndex);
    const Readings& r = s.readings;
    AvgHistory[i] = {s.time, r.AvgRate, r.AvgThick};
    ChanHistory[i][0] = s.time;
    for (int j = 1; j <= s.current; ++j) {
        ChanHistory[i][size_t(j)] = roundHalfEven(r.Rate[j], 3);
        ChanFreq[size_t(j)] = r.Freq[j];
    }
}

void History::advance() {
    // Slot 500 is used before the wrap: 501 exceeds Slots and goes back to HistStart.
    if (++HistIndex > Slots) {
        HistIndex = HistStart;
        HistWrapped = true;
    }
}

} // namespace tamrix
