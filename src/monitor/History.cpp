// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

namespace tamrix {

// Zeroes the stored values only; HistIndex and HistWrapped stay as they are.
void History::clearSlots() {
    for (auto& slot : AvgHistory) slot.fill(0);
    for (auto& slot : ChanHistory) slot.fill(0);
}

void History::advance() {
    // Index Slots itself is still used; only stepping past it wraps to HistStart.
    if (++HistIndex > Slots) {
        HistIndex = HistStart;
        HistWrapped = true;
    }
}

} // namespace tamrix
