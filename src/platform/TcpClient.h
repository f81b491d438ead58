// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

// The TCP client connection to an instrument on Ethernet. The instrument is the server.
class TcpClient {
public:
    virtual ~TcpClient() = default;

    // Starts connecting; an established connection to the same peer stays in use.
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual bool isConnected() const = 0;
    virtual bool send(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() = 0;
    virtual QByteArray readAll() = 0;
    // Drops every byte received so far, including bytes the OS holds but nobody read yet.
    virtual void discardInput() = 0;
};

} // namespace tamrix
