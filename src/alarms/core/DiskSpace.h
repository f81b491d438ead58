// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

namespace tamrix {

// Least free space, in MB (10^6 bytes), on the file systems that hold the given files (the log,
// the archive); a file not made yet counts by the nearest folder that exists. None when no
// path is given or no file system answers.
std::optional<double> leastFreeMegabytes(const QStringList& filePaths);

} // namespace tamrix
