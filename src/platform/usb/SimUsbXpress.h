// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/usb/UsbXpress.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QDataStream;
class QLocalSocket;

namespace tamrix {

// The library over the simulated USB devices that tamrix-sim serves on a local socket
// (tamrix-sim --usb PATH). Each call is one request and its reply; the connection is made at
// the first call and again after it broke. A simulator that cannot be reached, or stops
// answering, raises UsbXpressError like a library that cannot be loaded.
class SimUsbXpress : public UsbXpress {
public:
    explicit SimUsbXpress(QString socketPath);
    ~SimUsbXpress() override;

    const QString& socketPath() const { return m_path; }

    qint16 SI_GetNumDevices(qint32& count) override;
    qint16 SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) override;
    qint16 SI_Open(qint32 device, Handle& handle) override;
    qint16 SI_SetBaudRate(Handle handle, qint32 baud) override;
    qint16 SI_Close(Handle handle) override;
    qint16 SI_FlushBuffers(Handle handle, bool transmit, bool receive) override;
    qint16 SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) override;
    qint16 SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) override;

    // How long a reply may take before the simulator counts as gone.
    static constexpr int ReplyMs = 2000;

private:
    class Reply;
    Reply call(const QByteArray& request);
    void connectIfNeeded();
    [[noreturn]] void broken(const QString& why);

    QString m_path;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_input;
};

} // namespace tamrix
