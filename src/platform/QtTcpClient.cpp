// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtTcpClient.h"

#include <algorithm>

namespace tamrix {

QtTcpClient::QtTcpClient(QObject* parent)
    : QObject(parent), m_buffer(std::make_unique<char[]>(size_t(ReadBufferBytes))) {
    // Unbuffered, Qt tells once that input came and again only after the next read.
    connect(&m_socket, &QIODevice::readyRead, this, &QtTcpClient::pull);
    connect(&m_socket, &QAbstractSocket::connected, this, [this] {
        // Frames are tiny and latency matters more than throughput.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
}

QtTcpClient::~QtTcpClient() = default;

void QtTcpClient::connectToHost(const QString& host, quint16 port) {
    const bool samePeer = host == m_host && port == m_port;
    if (samePeer && m_socket.state() == QAbstractSocket::ConnectedState) return;
    // A dropped, refused or redirected connection is made ready again by starting afresh.
    m_socket.abort();
    m_host = host;
    m_port = port;
    m_begin = m_end = 0;
    m_osMayHoldMore = false;
    m_socket.connectToHost(host, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool QtTcpClient::isConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void QtTcpClient::close() {
    m_socket.abort();
}

void QtTcpClient::pull() {
    if (!isConnected()) return;
    if (m_begin == m_end) m_begin = m_end = 0;
    if (m_end == ReadBufferBytes && m_begin > 0) {
        std::copy(m_buffer.get() + m_begin, m_buffer.get() + m_end, m_buffer.get());
        m_end -= m_begin;
        m_begin = 0;
    }
    const qint64 room = ReadBufferBytes - m_end;
    // A full buffer reads nothing more: the rest waits in the OS, and TCP holds the peer back.
    m_osMayHoldMore = room == 0;
    if (room == 0) return;
    // Nothing there ends the read without an error; the connection closing ends it with one.
    const qint64 n = std::max<qint64>(m_socket.read(m_buffer.get() + m_end, room), 0);
    m_end += n;
    m_osMayHoldMore = n == room;
}

void QtTcpClient::discardInput() {
    m_begin = m_end = 0;
    // A late reply may lie in the OS, not yet seen by the event loop. It is taken without
    // waiting, as much as is there now (a read that finds nothing leaves no error, unlike Qt's
    // waitForReadyRead(0)); bounded, so that a peer that never stops sending cannot hold the
    // link here.
    for (qint64 dropped = 0; dropped <= ReadBufferBytes;) {
        pull();
        dropped += m_end;
        m_begin = m_end = 0;
        if (!m_osMayHoldMore) break;
    }
}

void QtTcpClient::discardHeldInput() {
    if (m_osMayHoldMore) {
        discardInput();
        return;
    }
    m_begin = m_end = 0;
}

bool QtTcpClient::write(const QByteArray& bytes) {
    if (!isConnected()) return false;
    // Unbuffered, the bytes go to the OS at once; what it cannot take yet, Qt keeps and sends
    // when it can.
    return m_socket.write(bytes) == bytes.size();
}

qint64 QtTcpClient::bytesAvailable() const {
    return m_end - m_begin;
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
    const qint64 n = std::clamp<qint64>(m_end - m_begin, 0, std::max<qint64>(maxSize, 0));
    std::copy_n(m_buffer.get() + m_begin, n, data);
    m_begin += n;
    // Room again after a full buffer: what waits in the OS comes on (and Qt tells again).
    if (m_osMayHoldMore && m_begin == m_end) pull();
    return n;
}

} // namespace tamrix
