// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tamrix::fakes {

// A loopback port where nothing listens, so a TCP connect to it is refused at once. The port
// stays bound (not listening, without SO_REUSEADDR) until the process ends: a port merely
// found free could be taken by another test running beside, whose server would then answer.
inline quint16 closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        ::close(fd);
        return 0;
    }
    return ntohs(a.sin_port); // the descriptor is kept open on purpose
}

} // namespace tamrix::fakes
