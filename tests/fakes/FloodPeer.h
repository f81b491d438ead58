// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Responders.h"

#include <QString>
#include <atomic>
#include <cstdio>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace tamrix::fakes {

// An instrument on a thread of its own that answers every command ("@", "J", then "v:" and the
// command) until told to flood: then it sends bytes without a sync character as fast as the
// line takes them and answers nothing. It serves one TCP client on a loopback port, or the
// master side of a pseudo-terminal. Its own memory stays the same whatever it sends.
class FloodPeer {
public:
    enum class Line { Tcp, Pty };

    explicit FloodPeer(Line line) {
        if (line == Line::Tcp) {
            m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t len = sizeof a;
            if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
                ::listen(m_listen, 1) != 0 ||
                ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
                return;
            m_port = ntohs(a.sin_port);
        } else {
            int slave = -1;
            char name[256] = {};
            if (::openpty(&m_fd, &slave, name, nullptr, nullptr) != 0) return;
            termios t;
            ::tcgetattr(slave, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
            m_slaveKeep = slave;
            m_slavePath = QString::fromLocal8Bit(name);
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        }
        m_core.answer = [](const QByteArray& c) -> std::optional<QByteArray> {
            if (c == "@") return buildReplyFrame('A', "TAMRIX 4.10");
            if (c == "J") return buildReplyFrame('A', "3");
            return buildReplyFrame('A', "v:" + c);
        };
        m_thread = std::thread([this] { run(); });
    }
    ~FloodPeer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (int fd : {m_fd, m_listen, m_slaveKeep})
            if (fd >= 0) ::close(fd);
    }
    FloodPeer(const FloodPeer&) = delete;
    FloodPeer& operator=(const FloodPeer&) = delete;

    quint16 port() const { return m_port; }
    QString slavePath() const { return m_slavePath; }
    // Bytes sent while flooding.
    long long flooded() const { return m_flooded; }

    std::atomic<bool> flooding{false};

private:
    void run() {
        const QByteArray noise(64 * 1024, 'x');
        while (!m_stop) {
            if (m_fd < 0) {
                pollfd p{m_listen, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    m_fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                }
                continue;
            }
            const bool flood = flooding;
            pollfd p{m_fd, short(POLLIN | (flood ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            if (p.revents & POLLIN) {
                char buf[4096];
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n > 0 && !flood)
                    m_core.feed(QByteArray(buf, int(n)), [this](const QByteArray& b) {
                        [[maybe_unused]] auto w = ::write(m_fd, b.constData(), size_t(b.size()));
                    });
            }
            if (flood && (p.revents & POLLOUT)) {
                const ssize_t n = ::write(m_fd, noise.constData(), size_t(noise.size()));
                if (n > 0) m_flooded += n;
            }
        }
    }

    int m_listen = -1, m_fd = -1, m_slaveKeep = -1;
    quint16 m_port = 0;
    QString m_slavePath;
    ResponderCore m_core;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_flooded{0};
    std::thread m_thread;
};

// Resident memory of this process, in bytes.
inline long long residentBytes() {
    long long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace tamrix::fakes
