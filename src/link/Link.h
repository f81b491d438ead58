// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/LinkStatus.h"
#include "link/Receiver.h"
#include "link/SerialDeviceMap.h"

#include <QByteArray>
#include <QString>

namespace tamrix {

class Clock;
class Dialogs;
class EventPump;
class SerialPort;
class TcpClient;
class UsbTransport;

enum CommTypeCode : qint16 { CommSerial = 0, CommUsb = 1, CommEthernet = 2 };

struct CommSettings {
    qint16 CommType = CommSerial;
    qint16 Port = 1;
    qint32 Baud = 19200;
    QString USBSerNum = QStringLiteral("0");
    QString EAddress;
    QString EPort = QStringLiteral("2101");
};

// The one connection to the instrument: opens the chosen transport, identifies the
// instrument, and runs every command as one transaction at a time.
class Link {
public:
    Link(EventPump& pump, const Clock& clock, Dialogs& dialogs);

    void Comm_SetPortControl(SerialPort* port) { m_serial = port; }
    void Comm_SetSocketControl(TcpClient* socket) { m_tcp = socket; }
    void setUsbTransport(UsbTransport* usb) { m_usb = usb; }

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
    QByteArray Comm_WaitReply();
    bool transmit(const QByteArray& frame);
    bool feedFromTransport();
    bool openTransport();

    EventPump& m_pump;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    SerialPort* m_serial = nullptr;
    TcpClient* m_tcp = nullptr;
    UsbTransport* m_usb = nullptr;
    SerialDeviceMap m_devices;
    LinkState m_state;
    qint16 m_sensorCount = 0;
    quint16 m_tcpPort = 0; // kept when EPort is not a number
};

} // namespace tamrix
