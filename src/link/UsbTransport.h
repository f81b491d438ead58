// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

// The USB path of the link: finding and opening the instrument by serial number, and moving
// frames. The link treats a missing one as "no instrument on USB".
class UsbTransport {
public:
    virtual ~UsbTransport() = default;
    // Searches and opens the instrument with that serial number; when it is not attached but
    // exactly one instrument is, uses that one and stores its number in serialNumber.
    virtual bool connect(QString& serialNumber) = 0;
    // Flushes both directions and writes the frame; 0 on success, else a status.
    virtual int write(const QByteArray& frame) = 0;
    // Up to 252 received bytes (possibly none) at the start of buffer; 0 on success.
    virtual int read(QByteArray& buffer) = 0;
    virtual void close() = 0;
};

} // namespace tamrix
