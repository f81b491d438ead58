// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimSession.h"
#include "SimUsbDevice.h"

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace tamrix::sim {

// Simulated USBXpress devices on a local socket, for the program's simulated USB library: it
// counts and names the devices, opens one per handle, and carries the frames of each to the
// simulator's instrument. Handles of a client that goes away are closed.
class SimUsbServer : public QObject {
    Q_OBJECT
public:
    struct DeviceSpec {
        QByteArray serial;
        QByteArray productId; // four hexadecimal digits
    };

    SimUsbServer(SimSession::Shared shared, const std::vector<DeviceSpec>& devices,
                 QObject* parent = nullptr);
    ~SimUsbServer() override;

    // Listens at path. A socket left there by an earlier run is replaced; one that a running
    // simulator answers on, or any other file, is refused.
    bool listen(const QString& path, QString* error);

    // The reply to one request from `client` (wire format in platform/usb/UsbSimWire.h).
    QByteArray handle(const QByteArray& request, const void* client);
    // Closes every handle the client held.
    void release(const void* client);

    SimUsbDevice& device(size_t i) { return *m_devices[i]; }

private:
    void onNewConnection();
    SimUsbDevice* holding(qint32 handle);

    std::vector<std::unique_ptr<SimUsbDevice>> m_devices;
    QLocalServer m_server;
    qint32 m_lastHandle = 0;
    // Handles of pulled devices, by their client: every call but a close fails on them.
    std::map<qint32, const void*> m_dead;
};

} // namespace tamrix::sim
