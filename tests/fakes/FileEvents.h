// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

namespace tamrix::fakes {

// Counts, from the kernel's notices on its folder, what happens to one file: how often it is
// opened, and how often it is written (a file renamed over it, or a write to it closed).
// The notices are queued during the calls that cause them, so a count taken right after a
// call is complete.
class FileEvents {
public:
    struct Counts {
        int opens = 0;
        int writes = 0;
    };

    FileEvents(const QString& folder, const QString& name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(name)) {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                        IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileEvents() {
        if (m_fd >= 0) close(m_fd);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool watching() const { return m_watch >= 0; }

    // What happened since the watch began or since the last take.
    Counts take() {
        Counts c;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                if (e->len == 0 || QByteArray(e->name) != m_name) continue;
                if (e->mask & IN_OPEN) ++c.opens;
                if (e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) ++c.writes;
            }
        }
        return c;
    }

private:
    int m_fd;
    int m_watch = -1;
    QByteArray m_name;
};

} // namespace tamrix::fakes
