// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineInput.h"

namespace tamrix {

// Lines of a pipe or file, read as bytes: a NUL byte is part of its line, not its end.
class StreamLineInput : public LineInput {
public:
    // A line longer than this comes back cut to MaxLine + 1 bytes, the rest of it dropped, so
    // that input without line breaks cannot fill the memory.
    static constexpr qsizetype MaxLine = 65536;

    explicit StreamLineInput(int fd) : m_fd(fd) {}
    std::optional<QByteArray> readLine() override;

private:
    int m_fd;
    QByteArray m_buffer;
    bool m_ended = false;
    bool m_dropping = false; // the rest of a line too long
};

} // namespace tamrix
