// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimTcpServer.h"

namespace tamrix::sim {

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
        connect(socket, &QTcpSocket::readyRead, session,
                [socket, session] { session->receive(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace tamrix::sim
