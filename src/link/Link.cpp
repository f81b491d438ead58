// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Link.h"

#include "link/Checksum.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"
#include "support/TimeUtil.h"

#include <cmath>

namespace tamrix {

Link::Link(EventPump& pump, const Clock& clock, Dialogs& dialogs)
    : m_pump(pump), m_clock(clock), m_dialogs(dialogs) {}

Link::~Link() = default;

void Link::Comm_SetPortControl(SerialPort* port) {
    m_serial =
        port ? std::make_unique<SerialTransport>(*port, m_devices, m_dialogs, m_pump) : nullptr;
}

void Link::Comm_SetSocketControl(TcpClient* socket) {
    m_tcp = socket ? std::make_unique<TcpTransport>(*socket, m_pump, m_clock) : nullptr;
}

void Link::setUsbTransport(std::unique_ptr<Transport> usb) {
    m_usb = std::move(usb);
}

Transport& Link::transport() {
    Transport* picked = nullptr;
    switch (comm.CommType) {
    case CommSerial: picked = m_serial.get(); break;
    case CommUsb: picked = m_usb.get(); break;
    case CommEthernet: picked = m_tcp.get(); break;
    }
    return picked ? *picked : m_none;
}

bool Link::Comm_ClosePort() {
    return m_serial && m_serial->closePort();
}

bool Link::Comm_OpenPort(qint16 port) {
    if (m_serial) return m_serial->openPort(port, comm.Baud);
    // Without a port control every port in range is missing.
    return port < 1 || port > 9 || SerialTransport::notAvailable(port, m_dialogs);
}

bool Link::Comm_Connect() {
    m_state.status = StatusBusy;
    if (transport().open(comm)) {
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
    Transport& t = transport();
    if (!t.isOpen()) return false;
    // A reply that came after its command timed out must not pass for the next one's.
    t.discardInput();
    return t.write(frame);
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

bool Link::feedFromTransport(Transport& t) {
    const QByteArrayView bytes = t.read();
    for (char c : bytes) {
        if (m_state.status != StatusBusy && t.stopsAtReply()) break;
        Comm_ReceiveByte(m_state, quint8(c));
    }
    return !bytes.isEmpty();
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
        Transport& t = transport();
        if (!feedFromTransport(t) && m_state.status == StatusBusy) {
            // Nothing arrived: sleep until the transport wakes us or the limit passes.
            const int msLeft = int(std::ceil((ReplyLimit - elapsed) * 1000.0)) + 1;
            t.waitForInput(msLeft);
        }
    }
}

QByteArray Link::Comm_GetVersion() const {
    const QByteArray& v = m_state.VersionText;
    return v.size() >= 5 ? v.right(4) : QByteArray();
}

int Link::Comm_GetFilmCount() const {
    const double v = leadingNumber(Comm_GetVersion()).value_or(0);
    return (v != 0 && v <= 4.08) ? 9 : 99;
}

} // namespace tamrix
