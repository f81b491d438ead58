// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/CommSettings.h"
#include "link/LinkStatus.h"
#include "link/NoTransport.h"
#include "link/Receiver.h"
#include "link/SerialDeviceMap.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace tamrix {

class Clock;
class Dialogs;
class EventPump;
class SerialPort;
class SerialTransport;
class TcpClient;
class TcpTransport;

// The one connection to the instrument: opens the transport of CommType, identifies the
// instrument, and runs every command as one transaction at a time.
class Link {
public:
    Link(EventPump& pump, const Clock& clock, Dialogs& dialogs);
    ~Link();

    // The controls the program hands over once; the link builds its transports on them (none
    // when null). The link uses no other port or socket.
    void Comm_SetPortControl(SerialPort* port);
    void Comm_SetSocketControl(TcpClient* socket);
    // The transport of CommType 1. Without one, no instrument is found on USB.
    void setUsbTransport(std::unique_ptr<Transport> usb);

    CommSettings comm;
    SerialDeviceMap& devices() { return m_devices; }

    bool Comm_OpenPort(qint16 port);
    bool Comm_ClosePort();

    bool Comm_Connect();
    QByteArray Comm_Send(QByteArrayView command);

    qint16 Comm_GetStatus() const { return m_state.status; }
    void Comm_SetStatus(qint16 code) { m_state.status = code; }
    bool Comm_IsOnline() const { return m_state.Online; }
    QByteArray Comm_GetVersion() const;
    int Comm_GetFilmCount() const;
    qint16 Comm_GetSensorCount() const { return m_sensorCount; }

    const LinkState& state() const { return m_state; }

    // Reply limit of one transaction, in seconds.
    static constexpr double ReplyLimit = 1.0;

private:
    // The transport of CommType, picked anew at every use as the setting may change while a
    // transaction processes events.
    Transport& transport();
    QByteArray Comm_WaitReply();
    bool transmit(const QByteArray& frame);
    bool feedFromTransport(Transport& transport);

    EventPump& m_pump;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    SerialDeviceMap m_devices;
    std::unique_ptr<SerialTransport> m_serial;
    std::unique_ptr<TcpTransport> m_tcp;
    std::unique_ptr<Transport> m_usb;
    NoTransport m_none{m_pump};
    LinkState m_state;
    qint16 m_sensorCount = 0;
};

} // namespace tamrix
