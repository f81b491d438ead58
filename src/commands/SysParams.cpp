// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/SysParams.h"

#include <stdexcept>

namespace tamrix {

// Supplies the settings-file keys and the starting values of the system parameters. Both lists
// follow the order of the Index enum, so a new entry needs the same place in each.
QString SysParams::key(int i) {
    static const char* const keys[Count] = {
        "Timebase", "Simulate", "Display",  "Resolution", "Filter",   "Tool1",
        "Tool2",    "Tool3",    "Tool4",    "Tool5",      "Tool6",    "FreqMin",
        "FreqMax",  "RateMin",  "Rate Max", "ThickMin",   "ThickMax", "Etch",
    };
    if (i < 0 || i >= Count) throw std::out_of_range("system parameter index out of range");
    return QLatin1String(keys[i]);
}

SysParams SysParams::defaults() {
    SysParams p;
    p.values = {2.5, 0, 0, 0, 4, 100, 100, 100, 100, 100, 100, 5, 6, 0, 10, 0, 100, 0};
    return p;
}

} // namespace tamrix
