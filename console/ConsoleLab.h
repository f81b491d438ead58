// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QString>

namespace tamrix::consolelab {

// runs --lab: the runs of every instrument in the lab's database ([LabArchive] of the
// program's settings, or of `settingsFile`), the instrument's id first on each line.
int listRuns(const QString& settingsFile, const RunFilter& filter, bool json);
// lab-sync: sends what the archive has not yet sent to the lab's database, once, and exits.
int sync(const QString& settingsFile, const QString& archive);

constexpr int ExitLabUnavailable = 69; // the lab's database cannot be used (EX_UNAVAILABLE)

} // namespace tamrix::consolelab
