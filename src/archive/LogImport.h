// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace tamrix {

class Dialogs;
class ProgressWindow;

// File › Import Data Log: the files chosen are read into the archive with the progress window
// (Cancel stops after the run being read, which is left out), then a message tells what was
// imported, what was there already and which lines could not be read. Returns the number of
// runs imported.
int importDataLogs(const QString& archivePath, const QString& startFolder, Dialogs& dialogs,
                   ProgressWindow& progress, QWidget* owner = nullptr);

} // namespace tamrix
