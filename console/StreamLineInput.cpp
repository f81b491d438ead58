// SPDX-License-Identifier: GPL-3.0-or-later
#include "StreamLineInput.h"

#include <cerrno>
#include <unistd.h>

namespace tamrix {

// Hands out one line per call from a byte buffer and reads the descriptor only when the buffer
// cannot yet give an answer. Bytes after a line stay buffered for later calls, and the tail of a
// cut line is dropped by the call that follows.
std::optional<QByteArray> StreamLineInput::readLine() {
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (m_dropping) {
            m_buffer.remove(0, end < 0 ? m_buffer.size() : end + 1);
            m_dropping = end < 0;
            if (m_dropping && m_ended) return std::nullopt;
            if (!m_dropping) continue;
        } else if (end >= 0) {
            QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            return line;
        } else if (m_buffer.size() > MaxLine) {
            QByteArray line = m_buffer.left(MaxLine + 1);
            m_buffer.clear();
            m_dropping = true;
            return line;
        } else if (m_ended) {
            if (m_buffer.isEmpty()) return std::nullopt;
            // The last line needs no line break.
            QByteArray line;
            line.swap(m_buffer);
            return line;
        }
        char chunk[4096];
        // A read interrupted by a signal is tried again; end of file and other errors both end the
        // input, after the buffered bytes are handed out.
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n > 0)
            m_buffer.append(chunk, n);
        else if (n == 0 || errno != EINTR)
            m_ended = true;
    }
}

} // namespace tamrix
