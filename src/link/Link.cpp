// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Link.h"

#include "link/Checksum.h"
#include "link/UsbTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/SerialPort.h"
#include "platform/TcpClient.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"
#include "support/TimeUtil.h"

#include <cmath>

namespace tamrix {

Link::Link(EventPump& pump, const Clock& clock, Dialogs& dialogs)
    : m_pump(pump), m_clock(clock), m_dialogs(dialogs) {}

bool Link::Comm_ClosePort() {
    if (!m_serial) return false;
    if (m_serial->isOpen()) {
        m_serial->close();
        return true;
    }
    // Probe: a port that cannot be opened reports failure here.
    if (!m_serial->open()) return false;
    m_serial->close();
    return true;
}

bool Link::Comm_OpenPort(qint16 port) {
    if (port < 1 || port > 9) return true;
    Comm_ClosePort();
    bool ok = m_serial != nullptr;
    if (ok) {
        m_serial->setDevice(m_devices.device(port));
        if (m_serial->isOpen()) m_serial->close();
        ok = m_serial->open(); // trial open: missing or busy ports fail here
        if (ok) {
            m_serial->close();
            m_serial->setBaud(comm.Baud);
            ok = m_serial->open();
        }
    }
    if (!ok) {
        m_dialogs.messageBox(QStringLiteral("Comm Port %1 not available.").arg(port),
                             applicationTitle(), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    return true;
}

bool Link::openTransport() {
    switch (comm.CommType) {
    case CommSerial: return Comm_OpenPort(comm.Port) && m_serial && m_serial->isOpen();
    case CommUsb: return m_usb && m_usb->connect(comm.USBSerNum);
    case CommEthernet: {
        if (!m_tcp) return false;
        bool numeric = false;
        const uint port = comm.EPort.trimmed().toUInt(&numeric);
        if (numeric && port <= 65535) m_tcpPort = static_cast<quint16>(port);
        m_tcp->connectToHost(comm.EAddress.trimmed(), m_tcpPort);
        // Wait up to the link's second for the connection; once it stands there is nothing
        // more to wait for.
        Delay(m_pump, m_clock, 1.0, [this] { return m_tcp->isConnected(); });
        return m_tcp->isConnected();
    }
    default: return false;
    }
}

bool Link::Comm_Connect() {
    m_state.status = StatusBusy;
    if (openTransport()) {
        m_state.status = StatusOk;
        Comm_Send("@");
        if (m_state.status == StatusOk) {
            const QByteArray reply = Comm_Send("J");
            m_sensorCount = 0;
            if (m_state.status == StatusOk && !reply.isEmpty()) {
                const char last = reply.back();
                if (last >= '0' && last <= '9') m_sensorCount = qint16(last - '0');
            }
            m_state.Online = true;
        } else {
            m_state.status = StatusLost;
            m_state.Online = false;
            m_sensorCount = 0;
            m_dialogs.messageBox(QStringLiteral("Instrument not found."), applicationTitle(),
                                 MsgButtons::Ok, MsgIcon::None, true);
        }
    } else {
        m_state.status = StatusLost;
        m_state.Online = false;
    }
    return m_state.Online;
}

bool Link::transmit(const QByteArray& frame) {
    switch (comm.CommType) {
    case CommSerial:
        if (!m_serial || !m_serial->isOpen()) return false;
        m_serial->discardInput();
        return m_serial->write(frame);
    case CommUsb:
        if (!m_usb) return false;
        if (m_usb->write(frame) != 0) {
            m_usb->close();
            return false;
        }
        return true;
    case CommEthernet:
        if (!m_tcp || !m_tcp->isConnected()) return false;
        // A reply that came after its command timed out must not pass for the next one's.
        m_tcp->discardInput();
        return m_tcp->send(frame);
    default: return false;
    }
}

QByteArray Link::Comm_Send(QByteArrayView command) {
    if (m_state.status == StatusBusy) {
        m_state.rx.PendingCommand = command.toByteArray();
        return {};
    }
    m_state.status = StatusBusy;
    QByteArray reply;
    const QByteArray frame = buildCommandFrame(command);
    if (frame.isEmpty()) {
        // Empty or longer than a frame can carry: nothing goes out.
        m_state.RxData.clear();
        m_state.status = StatusBadData;
    } else {
        m_state.TxText = frame;
        m_state.RxData.clear();
        // The frame finished last belongs to the transaction that received it. Left complete,
        // the first stray byte before this reply's sync would evaluate it again and could pass
        // the old data off as this command's reply.
        m_state.rx.RxIndex = 0;
        m_state.rx.RxText.clear();
        if (transmit(frame)) {
            m_pump.processPending();
            reply = Comm_WaitReply();
        } else {
            // Nothing could be sent, so no reply can come: end as a timeout at once, which makes
            // the update cycle reconnect.
            m_state.status = StatusTimeout;
        }
    }
    if (!m_state.rx.PendingCommand.isEmpty()) {
        const QByteArray queued = m_state.rx.PendingCommand;
        m_state.rx.PendingCommand.clear();
        Comm_Send(queued);
    }
    return reply;
}

bool Link::feedFromTransport() {
    switch (comm.CommType) {
    case CommSerial: {
        if (!m_serial || m_serial->bytesWaiting() <= 0) return false;
        const int b = m_serial->readByte();
        if (b < 0) return false;
        Comm_ReceiveByte(m_state, quint8(b));
        return true;
    }
    case CommUsb: {
        if (!m_usb) return false;
        QByteArray buffer(1025, '\0');
        m_usb->read(buffer);
        bool any = false;
        for (int i = 0; i < 1024 && m_state.status == StatusBusy; ++i) {
            if (buffer[i] != 0) any = true;
            Comm_ReceiveByte(m_state, quint8(buffer[i]));
        }
        return any;
    }
    case CommEthernet: {
        if (!m_tcp || m_tcp->bytesAvailable() <= 0) return false;
        const QByteArray bytes = m_tcp->readAll();
        for (char c : bytes) Comm_ReceiveByte(m_state, quint8(c));
        return !bytes.isEmpty();
    }
    default: return false;
    }
}

QByteArray Link::Comm_WaitReply() {
    const double start = m_clock.secondsSinceMidnight();
    for (;;) {
        if (m_state.status != StatusBusy)
            return m_state.status == StatusOk ? trimBlanks(m_state.RxData) : QByteArray();
        m_pump.processPending();
        const double elapsed = ElapsedSeconds(start, m_clock.secondsSinceMidnight());
        if (elapsed > ReplyLimit) {
            m_state.status = m_state.status == StatusTimeout ? StatusLost : StatusTimeout;
            continue;
        }
        if (!feedFromTransport() && m_state.status == StatusBusy) {
            // Nothing arrived: sleep until the transport wakes us or the limit passes.
            const int msLeft = int(std::ceil((ReplyLimit - elapsed) * 1000.0)) + 1;
            m_pump.waitForEvents(msLeft);
        }
    }
}

QByteArray Link::Comm_GetVersion() const {
    const QByteArray& v = m_state.VersionText;
    return v.size() >= 5 ? v.right(4) : QByteArray();
}

int Link::Comm_GetFilmCount() const {
    const double v = leadingNumber(Comm_GetVersion());
    return (v != 0 && v <= 4.08) ? 9 : 99;
}

} // namespace tamrix
