// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimSession.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tamrix::sim {

// Serves the instrument on a loopback TCP port, one client at a time: a client that connects
// while another is served takes over, the earlier one is closed (a client that reconnects
// after losing its link is never locked out by its own stale connection).
class SimTcpServer : public QObject {
    Q_OBJECT
public:
    explicit SimTcpServer(SimSession::Shared shared, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();

    SimSession::Shared m_shared;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
};

} // namespace tamrix::sim
