// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtTcpClient.h"

namespace tamrix {

QtTcpClient::QtTcpClient(QObject* parent) : QObject(parent) {
    // Frames are tiny and latency matters more than throughput.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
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

bool QtTcpClient::send(const QByteArray& bytes) {
    if (!isConnected()) return false;
    if (m_socket.write(bytes) != bytes.size()) return false;
    m_socket.flush();
    return true;
}

qint64 QtTcpClient::bytesAvailable() {
    return m_socket.bytesAvailable();
}

QByteArray QtTcpClient::readAll() {
    return m_socket.readAll();
}

void QtTcpClient::discardInput() {
    // Pull in what the OS already holds (a late reply), without blocking, then drop it all.
    if (isConnected()) m_socket.waitForReadyRead(0);
    m_socket.readAll();
}

} // namespace tamrix
