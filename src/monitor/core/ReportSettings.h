// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// [Report] of Monitor.ini: the run report made when a run ends.
struct ReportSettings {
    qint16 Auto = 0; // 1: a report of every run at its STOP
    QString Folder;  // empty: a "reports" folder beside the run archive
};

} // namespace tamrix
