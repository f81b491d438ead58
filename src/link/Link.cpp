// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Link.h"
#include "link/LinkReason.h"

#include "link/Checksum.h"
#include "link/ReplyShape.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"
#include "support/TimeUtil.h"

#include <QCoreApplication>
#include <algorithm>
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
    return port < 1 || port > 9 ||
           SerialTransport::notAvailable(port, m_devices.device(port), m_dialogs);
}

QString Link::portFailure() const {
    return m_serial ? m_serial->openFailure() : QString();
}

bool Link::Comm_Connect() {
    if (m_stopped) {
        m_state.status = StatusLost;
        return false;
    }
    m_state.status = StatusBusy;
    Transport& t = transport();
    m_quietOn = nullptr; // a connection opened anew may hold anything
    m_where = t.where(comm);
    t.setReportFailures(!m_lossReported);
    const bool opened = t.open(comm);
    // Only the connect keeps quiet about a loss it already reported; an open of its own
    // (the communications window's) always tells.
    t.setReportFailures(true);
    if (!opened) {
        m_state.status = StatusLost;
        m_state.Online = false;
        connectFailed(t.openFailure());
        return false;
    }
    m_state.status = StatusOk;
    Comm_Send("@");
    if (m_state.status != StatusOk) {
        const qint16 why = m_state.status;
        m_state.status = StatusLost;
        m_state.Online = false;
        m_sensorCount = 0;
        // Raised from the update cycle's reconnect too: a box that waited would stop the
        // polling, the reconnects and the log until someone came to click it.
        if (!m_lossReported && !m_stopped)
            m_dialogs.notify({QCoreApplication::translate("Link", "Instrument not found."),
                              applicationTitle(), MsgIcon::None, m_where});
        connectFailed(
            why == StatusTimeout || why == StatusLost
                ? linkReason(LinkReasonId::NoReply).arg(m_where)
                : linkReason(LinkReasonId::NoUsableReply).arg(m_where, statusSourceText(why)));
        return false;
    }
    // One lost or spoilt reply is no reason to run without sensors until the next connect; a
    // reply of another command was asked again already.
    QByteArray reply = Comm_Send("J");
    if (m_state.status != StatusOk && !m_mismatched && !m_stopped) reply = Comm_Send("J");
    // A count that could not be read keeps the one the link had: a late reply or a spoilt one
    // says nothing about the sensors.
    if (m_state.status == StatusOk) {
        const char last = reply.isEmpty() ? 0 : reply.back();
        m_sensorCount = last >= '0' && last <= '9' ? qint16(last - '0') : 0;
        m_toldSensors = m_sensorCount;
        m_toldBy = m_state.VersionText;
    } else if (m_state.VersionText == m_toldBy) {
        // A connect that failed in between set the count to 0; the same instrument still has
        // the sensors it told before.
        m_sensorCount = m_toldSensors;
    }
    // The instrument answered "@": it is there. Whatever became of "J", the connect ends idle
    // so that polling goes on (with no sensors when "J" told nothing).
    m_state.Online = true;
    m_state.status = StatusOk;
    // What was told about this place is over; a notice still up would report a loss that passed.
    m_dialogs.withdraw(m_where);
    m_lossReported = false;
    m_connectFailure.clear();
    return true;
}

void Link::connectFailed(const QString& why) {
    m_lossReported = true;
    m_connectFailure = why.isEmpty() ? linkReason(LinkReasonId::CannotReach).arg(m_where) : why;
}

void Link::noteOutcome(QByteArrayView command) {
    const qint16 s = m_state.status;
    if (s == StatusOk || s == StatusBusy) return;
    m_lastError = {statusSourceText(s), command.toByteArray(), m_clock.now()};
}

void Link::noteReplyProblem(QByteArrayView command, const QString& text) {
    m_lastError = {text, command.toByteArray(), m_clock.now()};
}

bool Link::transmit(const QByteArray& frame) {
    Transport& t = transport();
    if (!t.isOpen()) return false;
    // A reply that came after its command timed out must not pass for the next one's, whether
    // it is in already or still on its way.
    const bool quiet = m_quietOn == &t && !m_replyMayFollow;
    m_quietOn = nullptr;
    if (m_replyMayFollow) awaitQuietLine(t);
    // After a reply that came alone, the instrument owes nothing, and whatever it sent since
    // the event loop last ran is no reply to this frame either way: what was read in is
    // dropped without a read of the OS that would find nothing.
    if (quiet)
        t.discardHeldInput();
    else
        t.discardInput();
    return t.write(frame);
}

void Link::awaitQuietLine(Transport& t) {
    m_replyMayFollow = false;
    const double start = m_clock.monotonicSeconds();
    double lastByte = 0; // seconds after start
    for (;;) {
        t.discardInput();
        const double elapsed = ElapsedSeconds(start, m_clock.monotonicSeconds());
        if (elapsed - lastByte >= QuietGuard || elapsed >= QuietLimit || !t.isOpen()) return;
        const double until = std::min(lastByte + QuietGuard, QuietLimit);
        t.waitForInput(int(std::ceil((until - elapsed) * 1000.0)));
        if (!t.read().isEmpty()) lastByte = ElapsedSeconds(start, m_clock.monotonicSeconds());
    }
}

QByteArray Link::Comm_Send(QByteArrayView command, Replies replies) {
    if (m_state.status == StatusBusy) {
        m_state.rx.PendingCommand = command.toByteArray();
        return {};
    }
    m_mismatched = false;
    QByteArray reply = transact(command, replies);
    const auto fits = [this, command](const QByteArray& r) {
        // The identity as the caller of "@" got it, without copying it.
        QByteArrayView identity = m_state.VersionText;
        while (!identity.isEmpty() && identity.front() == ' ') identity = identity.sliced(1);
        while (!identity.isEmpty() && identity.back() == ' ') identity.chop(1);
        return replyFits(command, r, identity);
    };
    if (replies == Replies::Checked && m_state.status == StatusOk && !fits(reply)) {
        // An earlier command's late reply: this command's own may still be on its way, so
        // the line must fall quiet before it is asked again.
        m_replyMayFollow = true;
        reply = transact(command, replies);
        if (m_state.status == StatusOk && !fits(reply)) {
            m_replyMayFollow = true;
            m_mismatched = true;
            m_state.status = StatusTimeout;
            reply.clear();
        }
    }
    if (m_mismatched)
        noteReplyProblem(command, linkReason(LinkReasonId::ReplyOfAnother));
    else
        noteOutcome(command);
    if (!m_state.rx.PendingCommand.isEmpty()) {
        const QByteArray queued = m_state.rx.PendingCommand;
        m_state.rx.PendingCommand.clear();
        Comm_Send(queued);
    }
    return reply;
}

QByteArray Link::transact(QByteArrayView command, Replies replies) {
    if (m_stopped) {
        m_state.RxData.truncate(0);
        m_state.status = StatusLost;
        return {};
    }
    m_state.status = StatusBusy;
    const quint64 mine = ++m_transactions;
    // Only a reply that fits "@" may stand as the version; the receiver takes any.
    const QByteArray version = m_state.VersionText;
    QByteArray reply;
    // Built into the buffer the last frame used: a transaction allocates nothing for it.
    if (!buildCommandFrame(command, m_frame)) {
        // Empty or longer than a frame can carry: nothing goes out.
        m_state.RxData.truncate(0);
        m_state.status = StatusBadData;
        return reply;
    }
    assignBytes(m_state.TxText, m_frame);
    m_state.RxData.truncate(0);
    // The frame finished last belongs to the transaction that received it. Left complete,
    // the first stray byte before this reply's sync would evaluate it again and could pass
    // the old data off as this command's reply.
    m_state.rx.RxIndex = 0;
    m_frameEndedRead = false;
    m_state.rx.RxText.truncate(0);
    const bool wasOnline = m_state.Online;
    if (transmit(m_frame)) {
        m_onWire = true;
        reply = Comm_WaitReply(mine);
        m_onWire = false;
        // A good frame brings the instrument back on line without a connect (after one that
        // failed and set the count to 0): the instrument that answers on this line still has
        // the sensors it told.
        if (!wasOnline && m_state.Online && m_state.VersionText == m_toldBy)
            m_sensorCount = m_toldSensors;
        if (m_state.status == StatusOk && command == "@" && !replyFits(command, reply) &&
            replies == Replies::Checked)
            m_state.VersionText = version;
    } else {
        // Nothing could be sent, so no reply can come: end as a timeout at once, which makes
        // the update cycle reconnect.
        m_state.status = StatusTimeout;
    }
    return reply;
}

bool Link::feedFromTransport(Transport& t) {
    const QByteArrayView bytes = t.read();
    if (bytes.isEmpty()) return false;
    m_frameEndedRead = Comm_ReceiveBytes(m_state, bytes, t.stopsAtReply());
    return true;
}

QByteArray Link::Comm_WaitReply(quint64 transaction) {
    const double start = m_clock.monotonicSeconds();
    double elapsed = 0;
    // The clock is read again only after something took time: a wait, or events that ran.
    bool stale = false;
    for (;;) {
        // A command given from the events processed here ended this wait for it.
        if (m_transactions != transaction) return endedEarly(transaction);
        if (m_state.status != StatusBusy) {
            const qint16 s = m_state.status;
            m_quietOn = m_frameEndedRead && s != StatusTimeout && s != StatusLost && !m_stopped
                            ? &transport()
                            : nullptr;
            if (m_state.status != StatusOk) return {};
            // The caller gets a copy that shares the buffer; once it has let go, the next
            // reply reuses it.
            trimBlanksInto(m_state.RxData, m_reply);
            return m_reply;
        }
        if (m_pump.yieldToEvents()) stale = true;
        if (m_transactions != transaction) return endedEarly(transaction);
        // The program is ending (a signal handled in this wait): nothing more is waited for.
        if (m_stopped) {
            m_state.status = StatusLost;
            continue;
        }
        if (stale) {
            elapsed = ElapsedSeconds(start, m_clock.monotonicSeconds());
            stale = false;
        }
        if (elapsed > ReplyLimit) {
            m_state.status = m_state.status == StatusTimeout ? StatusLost : StatusTimeout;
            m_replyMayFollow = true;
            continue;
        }
        Transport& t = transport();
        if (!feedFromTransport(t) && m_state.status == StatusBusy) {
            // Nothing arrived: sleep until the transport wakes us or the limit passes.
            const int msLeft = int(std::ceil((ReplyLimit - elapsed) * 1000.0)) + 1;
            t.waitForInput(msLeft);
        }
        stale = true;
    }
}

bool Link::waitUntilIdle(int boundMs) {
    if (m_state.status != StatusBusy) return true;
    if (m_onWire) {
        const quint64 onWire = m_transactions;
        const QByteArray reply = Comm_WaitReply(onWire);
        m_onWire = false;
        // A copy: the reply buffer goes to the transactions that follow.
        m_endedEarly =
            EarlyEnd{onWire, m_state.status, QByteArray(reply.constData(), reply.size())};
        return m_state.status != StatusBusy;
    }
    const double start = m_clock.monotonicSeconds();
    while (m_state.status == StatusBusy && !m_stopped) {
        const int left = boundMs - int(ElapsedSeconds(start, m_clock.monotonicSeconds()) * 1000);
        if (left <= 0) break;
        m_pump.waitForEvents(std::min(left, 50));
    }
    return m_state.status != StatusBusy;
}

QByteArray Link::endedEarly(quint64 transaction) {
    if (m_endedEarly && m_endedEarly->transaction == transaction) {
        m_state.status = m_endedEarly->status;
        QByteArray reply = std::move(m_endedEarly->reply);
        m_endedEarly.reset();
        return reply;
    }
    // Ended by a transaction that did not wait for it: its reply is lost.
    m_state.status = StatusTimeout;
    m_replyMayFollow = true;
    return {};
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
