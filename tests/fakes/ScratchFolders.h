// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ProgramFolders.h"

#include <QFileInfo>

namespace tamrix::fakes {

// The program's folders for a test: everything beside `settingsFile`, which is read and written
// as the settings, as for a portable copy in a scratch folder.
inline ProgramFolders foldersBeside(const QString& settingsFile) {
    const QString folder = QFileInfo(settingsFile).absolutePath();
    ProgramFolders folders(folder, {folder, folder});
    folders.setSettingsFile(settingsFile);
    return folders;
}

} // namespace tamrix::fakes
