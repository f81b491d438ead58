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
    virtual void close() = 0;
    // Drops every byte received so far, including bytes the OS holds but nobody read yet,
    // without waiting for more.
    virtual void discardInput() = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Up to maxSize bytes of what has arrived; how many were read (0 when none waits).
    virtual qint64 read(char* data, qint64 maxSize) = 0;
};

} // namespace tamrix
