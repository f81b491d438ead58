// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace tamrix {

// The broker password, kept in a file of its own that only its owner may read: never in the
// settings, never in a log.
class PasswordFile {
public:
    // No password is longer; a larger file is no password file.
    static constexpr qint64 MaxSize = 4096;

    // The file's first line (without its line end). Nothing, with the reason as a phrase
    // in `problem`, when the file cannot be opened, is no regular file, is larger than
    // MaxSize, holds no password, or may be read by its group or by others.
    static std::optional<QString> read(const QString& path, QString* problem);
};

} // namespace tamrix
