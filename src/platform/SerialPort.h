// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

// The serial line to the instrument, as the link sees it: one device, opened and closed,
// polled for single bytes.
class SerialPort {
public:
    // What the port keeps of the input it has not been asked for; more waits in the OS, or is
    // lost there, so a peer that never stops sending cannot fill the memory.
    static constexpr qint64 ReadBufferBytes = 2048;

    virtual ~SerialPort() = default;

    virtual void setDevice(const QString& device) = 0;
    virtual QString device() const = 0;
    // Line settings are applied on the next open(): baud, no parity, 8 data bits, 1 stop bit,
    // no flow control, request-to-send off.
    virtual void setBaud(qint32 baud) = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;
    // Whether the last open failed because this user may not use the device.
    virtual bool permissionDenied() const { return false; }

    // Drops the input that waits, in the port and in the OS, without waiting for more.
    virtual void discardInput() = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Up to maxSize bytes of the input that waits; how many were read (0 when none waits).
    virtual qint64 read(char* data, qint64 maxSize) = 0;
};

} // namespace tamrix
