// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tamrix {

class Dialogs;

// Why a file routine failed: the system's error number and its text.
struct FileError {
    int number;
    QString description;
};

// True when the path is not empty and names an existing ordinary file (not a folder).
bool FileExists(const QString& path);

// The part of a path after its last separator, or the whole text when it has none. Both "\"
// and "/" count as separators, so Windows paths from old settings files work here too.
QString GetNamePart(const QString& path);

// Appends `text` and a carriage return and line feed to the file, creating it when needed, and
// returns only once the bytes are on the disk (flushed and synced), so a crash or power cut
// after the call cannot lose them. A write that fails part-way is taken back, and a file whose
// last line was cut off (by a crash during an earlier write) first gets its line ended, so
// every line stays whole. The file is never held open between calls.
std::optional<FileError> appendLine(const QString& file, QByteArrayView text);

// appendLine with the text as 8-bit (Latin-1) bytes. A failure is shown titled
// "AppendToTextFile" and gives false; the text is lost.
bool AppendToTextFile(Dialogs& dialogs, const QString& file, const QString& text);

// The size in bytes, or -1 when the file cannot be opened for reading (missing, not an
// ordinary file, or not readable). Never creates it.
qint64 GetFileSize(const QString& file);

// Deletes the file. A missing file is no error; any other failure is shown titled "KillFile"
// and gives false.
bool KillFile(Dialogs& dialogs, const QString& file);
// KillFile's deletion, its failure given back instead of shown.
std::optional<FileError> removeFile(const QString& file);
// Replaces `destination` with a byte-for-byte copy of `source`, read in blocks of 4096 bytes and
// a remainder. The copy goes to a temporary file beside the destination, is synced to disk and
// then renamed over it, so an interrupted copy leaves the old destination whole. An error shows
// "Error: <number>. <description>" titled "CopyFile" and returns false; true when it succeeded.
bool CopyFile(Dialogs& dialogs, const QString& source, const QString& destination);

} // namespace tamrix
