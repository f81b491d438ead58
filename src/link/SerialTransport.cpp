// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/SerialTransport.h"
#include "link/LinkReason.h"

#include "link/CommSettings.h"
#include "link/SerialDeviceMap.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/SerialPort.h"

#include <QCoreApplication>

namespace tamrix {

// Drives a serial port as the link's transport. Opening looks up the device for the port number,
// tries it, then opens it again at the wanted baud rate; a failure leaves its reason in m_failure
// for openFailure. After that, frames pass straight through to the port, while input is handed
// over a byte at a time. The port, device map, dialogs and pump are held by reference and must
// outlive this object.
SerialTransport::SerialTransport(SerialPort& port, const SerialDeviceMap& devices, Dialogs& dialogs,
                                 EventPump& pump)
    : m_port(port), m_devices(devices), m_dialogs(dialogs), m_pump(pump) {}

bool SerialTransport::notAvailable(qint16 port, const QString& device, Dialogs& dialogs) {
    // A reconnect of the update cycle may tell it: it must not wait for an answer.
    dialogs.notify({QCoreApplication::translate("Link", "Comm Port %1 not available.").arg(port),
                    applicationTitle(), MsgIcon::Information, device});
    return false;
}

bool SerialTransport::closePort() {
    if (m_port.isOpen()) {
        m_port.close();
        return true;
    }
    // Probe: a port that cannot be opened reports failure here.
    if (!m_port.open()) return false;
    m_port.close();
    return true;
}

bool SerialTransport::openPort(qint16 port, qint32 baud) {
    m_failure.clear();
    if (port < 1 || port > 9) return true;
    closePort();
    const QString device = m_devices.device(port);
    m_port.setDevice(device);
    if (m_port.isOpen()) m_port.close();
    bool ok = m_port.open(); // trial open: missing or busy ports fail here
    if (ok) {
        m_port.close();
        m_port.setBaud(baud);
        ok = m_port.open();
    }
    if (ok) return true;
    QString why = m_port.errorString();
    if (!why.isEmpty()) why[0] = why[0].toLower();
    m_failure = m_port.permissionDenied()
                    ? linkReason(LinkReasonId::SerialDenied).arg(device)
                    : linkReason(LinkReasonId::SerialCannotOpen).arg(device, why);
    return m_report ? notAvailable(port, device, m_dialogs) : false;
}

bool SerialTransport::open(CommSettings& settings) {
    // A port number out of range opens nothing but counts as success; the port's own state
    // decides then.
    const bool ok = openPort(settings.Port, settings.Baud) && m_port.isOpen();
    if (!ok && m_failure.isEmpty())
        m_failure = linkReason(LinkReasonId::SerialNoPort).arg(settings.Port);
    return ok;
}

QString SerialTransport::where(const CommSettings& settings) const {
    return settings.Port >= 1 && settings.Port <= 9 ? m_devices.device(settings.Port)
                                                    : QStringLiteral("port %1").arg(settings.Port);
}

void SerialTransport::close() {
    m_port.close();
}

bool SerialTransport::isOpen() const {
    return m_port.isOpen();
}

void SerialTransport::discardInput() {
    m_port.discardInput();
}

bool SerialTransport::write(const QByteArray& frame) {
    return m_port.write(frame);
}

QByteArrayView SerialTransport::read() {
    // The view points at m_byte, which the next successful read overwrites. A failed read looks
    // the same as no input.
    if (m_port.bytesAvailable() <= 0 || m_port.read(&m_byte, 1) != 1) return {};
    return QByteArrayView(&m_byte, 1);
}

void SerialTransport::waitForInput(int msLeft) {
    m_pump.waitForEvents(msLeft);
}

} // namespace tamrix
