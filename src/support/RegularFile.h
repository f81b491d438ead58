// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/FileUtil.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tamrix {

// A file the program keeps its own data in (settings, data log, password, database, chart
// files, CSV, error log), opened so that nothing can make the program wait: a FIFO, a device
// or a folder where a file is expected is refused with a message naming it, never read, written
// or waited on. Opening never blocks (O_NONBLOCK), and what was opened is looked at on the
// descriptor itself, so nothing can be swapped in between the look and the use. The flag stays
// set, so a write that cannot complete fails rather than waits.
class RegularFile {
public:
    // `flags` as for open(2) (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...); O_NONBLOCK and
    // O_CLOEXEC are added. On failure the file is closed and error() says why.
    static RegularFile open(const QString& path, int flags, unsigned mode = 0666);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Size and mode bits when it was opened.
    qint64 size() const { return m_size; }
    unsigned mode() const { return m_mode; }
    const std::optional<FileError>& error() const { return m_error; }
    // Closes now and returns close's own result (some file systems report a failed write only
    // there).
    int close();

private:
    RegularFile() = default;
    int m_fd = -1;
    qint64 m_size = 0;
    unsigned m_mode = 0;
    std::optional<FileError> m_error;
};

// Why the existing `path` is no regular file ("\"/tmp/x\" is not a regular file but a FIFO"),
// looked at without waiting; nullopt when it is one or does not exist. For paths handed on to
// what opens them itself (the database driver, a file replaced by renaming another over it).
std::optional<FileError> notRegularFile(const QString& path);

// The whole of a regular file no larger than maxSize bytes; a larger one is refused
// ("\"x\" is larger than N bytes"), and so is one that grows past it while it is read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize, FileError* error);

} // namespace tamrix
