// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Transport.h"

#include <QtGlobal>

namespace tamrix {

class Dialogs;
class EventPump;
class SerialDeviceMap;
class SerialPort;

// The serial line as the link's transport. Opening is the trial open and line set-up of a
// port number; a read hands the receiver one byte per round of the reply wait, as it expects.
class SerialTransport : public Transport {
public:
    SerialTransport(SerialPort& port, const SerialDeviceMap& devices, Dialogs& dialogs,
                    EventPump& pump);

    // Comm_OpenPort and Comm_ClosePort of the link.
    bool openPort(qint16 port, qint32 baud);
    bool closePort();
    // The message of a port that cannot be opened; returns false.
    static bool notAvailable(qint16 port, const QString& device, Dialogs& dialogs);
    // Whether a port that cannot be opened says so in a message box (it always tells why
    // through openFailure).
    void setReportFailures(bool report) override { m_report = report; }

    bool open(CommSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void discardInput() override;
    bool write(const QByteArray& frame) override;
    QByteArrayView read() override;
    void waitForInput(int msLeft) override;
    QString where(const CommSettings& settings) const override;
    QString openFailure() const override { return m_failure; }

private:
    SerialPort& m_port;
    const SerialDeviceMap& m_devices;
    Dialogs& m_dialogs;
    EventPump& m_pump;
    char m_byte = 0;
    bool m_report = true;
    QString m_failure;
};

} // namespace tamrix
