// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimTcpServer.h"

namespace tamrix::sim {

namespace {

// Bytes of replies that may wait for a client before its further commands wait too.
constexpr qint64 Backlog = 64 * 1024;

} // namespace

SimTcpServer::SimTcpServer(SimSession::Shared shared, QObject* parent)
    : QObject(parent), m_shared(shared) {
    connect(&m_server, &QTcpServer::newConnection, this, &SimTcpServer::onNewConnection);
}

bool SimTcpServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (m_server.listen(address, port)) return true;
    *error = QStringLiteral("cannot listen on %1:%2: %3")
                 .arg(address.toString())
                 .arg(port)
                 .arg(m_server.errorString());
    return false;
}

void SimTcpServer::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (m_client) {
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const QPointer<QTcpSocket> guard(socket);
        auto* session = new SimSession(
            m_shared,
            [guard](const QByteArray& b) {
                if (guard) guard->write(b);
            },
            [guard] {
                if (guard) guard->disconnectFromHost();
            },
            socket);
        // A client that sends without reading its replies must not make them pile up here:
        // input is taken only while little output waits, and Qt's bounded read buffer then
        // leaves the rest to TCP's flow control, which slows the client down.
        socket->setReadBufferSize(Backlog);
        const auto take = [socket, session] {
            while (socket->bytesAvailable() > 0 &&
                   socket->bytesToWrite() + session->pendingBytes() < Backlog)
                session->receive(socket->read(4096));
        };
        connect(socket, &QTcpSocket::readyRead, session, take);
        connect(socket, &QTcpSocket::bytesWritten, session, take);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace tamrix::sim
