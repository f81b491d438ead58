// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace tamrix {

// One up-down control of the system parameter window as its logic sees it: a whole number and
// the limits it may take. A spinner that holds a parameter it cannot show (`held`) keeps the
// parameter's own position, which may lie outside the limits.
struct Spinner {
    int min = 0, max = 0, value = 0;
    bool held = false;

    bool fits(double v) const { return v >= min && v <= max; }
    int clamped(int v) const { return std::clamp(v, min, max); }
};

} // namespace tamrix
