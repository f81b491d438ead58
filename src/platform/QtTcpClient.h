// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TcpClient.h"

#include <QObject>
#include <QTcpSocket>

namespace tamrix {

// TcpClient over QTcpSocket.
class QtTcpClient : public QObject, public TcpClient {
    Q_OBJECT
public:
    explicit QtTcpClient(QObject* parent = nullptr);

    void connectToHost(const QString& host, quint16 port) override;
    bool isConnected() const override;
    void close() override;
    void discardInput() override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    qint64 read(char* data, qint64 maxSize) override;
    Failure failure() const override;
    QString errorString() const override { return m_socket.errorString(); }

    // For diagnosis and tests: the socket's state and last error.
    const QTcpSocket& socket() const { return m_socket; }

private:
    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace tamrix
