// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

class Dialogs;

// True when the path is not empty and names an existing ordinary file (not a folder).
bool FileExists(const QString& path);

// The part of a path after its last separator, or the whole text when it has none. Both "\"
// and "/" count as separators, so Windows paths from old settings files work here too.
QString GetNamePart(const QString& path);

// Replaces `destination` with a byte-for-byte copy of `source`, read in blocks of 4096 bytes and
// a remainder. The copy goes to a temporary file beside the destination, is synced to disk and
// then renamed over it, so an interrupted copy leaves the old destination whole. An error shows
// "Error: <number>. <description>" titled "CopyFile" and returns false; true when it succeeded.
bool CopyFile(Dialogs& dialogs, const QString& source, const QString& destination);

} // namespace tamrix
