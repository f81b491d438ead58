// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/core/ProgressWindow.h"

#include "support/NumberText.h"

namespace tamrix {

// Turns a position into a percentage, 0 when n is not positive; 1 of 8 (12.5) gives 12.
qint16 ProgressWindow::percentOf(int i, int n) {
    if (n <= 0) return 0;
    const float share = float(i) * 100.0f / float(n);
    return toInt16(double(share));
}

} // namespace tamrix
