// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TcpClient.h"

#include <QObject>
#include <QTcpSocket>

namespace tamrix {

class QtTcpClient : public QObject, public TcpClient {
    Q_OBJECT
public:
    explicit QtTcpClient(QObject* parent = nullptr);

    void connectToHost(const QString& host, quint16 port) override;
    bool isConnected() const override;
    bool send(const QByteArray& bytes) override;
    qint64 bytesAvailable() override;
    QByteArray readAll() override;
    void discardInput() override;

private:
    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace tamrix
