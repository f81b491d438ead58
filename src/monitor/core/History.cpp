// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/History.h"

namespace tamrix {

// Empties and steps the ring of run readings; ChanFreq keeps its values through a reset.
void History::reset() {
    for (auto& slot : AvgHistory) slot.fill(0);
    for (auto& slot : ChanHistory) slot.fill(0);
    HistWrapped = false;
    HistStart = 1;
    HistIndex = 1;
}

// Slot 500 itself is used; only the step after it wraps.
void History::advance() {
    if (++HistIndex > Slots) {
        HistIndex = HistStart;
        HistWrapped = true;
    }
}

} // namespace tamrix
