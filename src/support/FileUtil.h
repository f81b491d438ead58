// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// True when the path is not empty and names an existing ordinary file (not a folder).
bool FileExists(const QString& path);

// The part of a path after its last separator, or the whole text when it has none. Both "\"
// and "/" count as separators, so Windows paths from old settings files work here too.
QString GetNamePart(const QString& path);

} // namespace tamrix
