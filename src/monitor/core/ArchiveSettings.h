// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// [Archive] of Monitor.ini: whether runs are kept in the run archive, and where. The user
// writes them; a save leaves them as they are.
struct ArchiveSettings {
    QString File; // empty: Runs.sqlite in the data folder of the mode
    qint16 Enable = 1;
};

} // namespace tamrix
