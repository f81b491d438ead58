// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TcpClient.h"

#include <QObject>
#include <QTcpSocket>
#include <memory>

namespace tamrix {

// TcpClient over an unbuffered QTcpSocket with a bounded input buffer of its own: when the
// event loop sees input, one read of the socket moves it into the buffer (Qt's own buffering
// would first ask the OS how much there is), and a write goes to the OS at once.
class QtTcpClient : public QObject, public TcpClient {
    Q_OBJECT
public:
    explicit QtTcpClient(QObject* parent = nullptr);
    ~QtTcpClient() override;

    void connectToHost(const QString& host, quint16 port) override;
    bool isConnected() const override;
    void close() override;
    void discardInput() override;
    void discardHeldInput() override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    qint64 read(char* data, qint64 maxSize) override;
    Failure failure() const override;
    QString errorString() const override { return m_socket.errorString(); }

    // For diagnosis and tests: the socket's state and last error.
    const QTcpSocket& socket() const { return m_socket; }

private:
    // Moves what the OS holds into the buffer, as much as fits, in one read.
    void pull();

    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port = 0;
    std::unique_ptr<char[]> m_buffer; // ReadBufferBytes, from m_begin to m_end in use
    qint64 m_begin = 0;
    qint64 m_end = 0;
    // The OS may hold more than the last read took: the read filled all the room there was.
    bool m_osMayHoldMore = false;
};

} // namespace tamrix
