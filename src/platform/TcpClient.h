// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

// The TCP client connection to an instrument on Ethernet. The instrument is the server.
class TcpClient {
public:
    // What the client keeps of the input it has not been asked for; beyond it the OS holds the
    // rest and TCP's own flow control stops the peer.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    enum class Failure { None, Refused, HostNotFound, Other };

    virtual ~TcpClient() = default;

    // Starts connecting; an established connection to the same peer stays in use.
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual bool isConnected() const = 0;
    virtual void close() = 0;
    // Drops every byte received so far, including bytes the OS holds but nobody read yet,
    // without waiting for more.
    virtual void discardInput() = 0;
    // The same when the peer owes nothing: what the client holds is dropped, and the OS is read
    // only when the last read of it may have left bytes behind (it filled all the room there
    // was). Anything arriving later wakes the event loop, which moves it into the client.
    virtual void discardHeldInput() { discardInput(); }
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Up to maxSize bytes of what has arrived; how many were read (0 when none waits).
    virtual qint64 read(char* data, qint64 maxSize) = 0;

    // How the last connect failed (None while it still runs or when it succeeded), and the
    // toolkit's words for it.
    virtual Failure failure() const { return Failure::None; }
    virtual QString errorString() const { return {}; }
};

} // namespace tamrix
