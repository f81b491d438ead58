// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtTcpClient.h"

#include <algorithm>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace tamrix {

QtTcpClient::QtTcpClient(QObject* parent) : QObject(parent) {
    // Frames are tiny and latency matters more than throughput.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket.setReadBufferSize(ReadBufferBytes);
}

void QtTcpClient::connectToHost(const QString& host, quint16 port) {
    const bool samePeer = host == m_host && port == m_port;
    if (samePeer && m_socket.state() == QAbstractSocket::ConnectedState) return;
    // A dropped, refused or redirected connection is made ready again by starting afresh.
    m_socket.abort();
    m_host = host;
    m_port = port;
    m_socket.connectToHost(host, port);
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

bool QtTcpClient::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void QtTcpClient::close() {
    m_socket.abort();
}

void QtTcpClient::discardInput() {
    if (m_socket.bytesAvailable() > 0) m_socket.skip(m_socket.bytesAvailable());
    // A late reply may still lie in the OS, not yet pulled in by the event loop. It is taken
    // straight from the descriptor, as much as is there now and without waiting: Qt's own
    // waitForReadyRead(0) would leave a timeout error behind when nothing is there. Qt copes
    // with a read notification that then finds nothing (it reads again and gets EAGAIN).
    const qintptr fd = m_socket.socketDescriptor();
    int pending = 0;
    if (fd < 0 || ::ioctl(int(fd), FIONREAD, &pending) != 0) return;
    char scratch[1024];
    while (pending > 0) {
        const ssize_t n = ::recv(int(fd), scratch,
                                 std::min<size_t>(size_t(pending), sizeof scratch), MSG_DONTWAIT);
        if (n <= 0) break;
        pending -= int(n);
    }
}

bool QtTcpClient::write(const QByteArray& bytes) {
    if (!isConnected()) return false;
    if (m_socket.write(bytes) != bytes.size()) return false;
    m_socket.flush();
    return true;
}

qint64 QtTcpClient::bytesAvailable() const {
    return m_socket.bytesAvailable();
}

TcpClient::Failure QtTcpClient::failure() const {
    if (m_socket.state() != QAbstractSocket::UnconnectedState) return Failure::None;
    switch (m_socket.error()) {
    case QAbstractSocket::ConnectionRefusedError: return Failure::Refused;
    case QAbstractSocket::HostNotFoundError: return Failure::HostNotFound;
    case QAbstractSocket::UnknownSocketError: return Failure::None;
    default: return Failure::Other;
    }
}

qint64 QtTcpClient::read(char* data, qint64 maxSize) {
    if (m_socket.bytesAvailable() <= 0) return 0;
    return std::max<qint64>(m_socket.read(data, maxSize), 0);
}

} // namespace tamrix
