// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimSession.h"

#include "CommandLog.h"
#include "FaultPlan.h"
#include "SimCommands.h"
#include "link/Checksum.h"

namespace tamrix::sim {

// Cuts a client's bytes into commands with the framer, runs each one, lets the fault plan alter
// its reply frame and queues the result for the line. A command with a bad checksum or one the
// fault plan drops is logged with status 0 and gets no reply. Once a reply is picked to end the
// connection, later commands are ignored, even those from the same read.
SimSession::SimSession(Shared shared, OutputQueue::Sink write, std::function<void()> close,
                       QObject* parent)
    : QObject(parent), m_shared(shared), m_close(std::move(close)),
      m_out(std::move(write), shared.faults.settings().delayMs, shared.faults.settings().baud) {}

void SimSession::receive(QByteArrayView bytes) {
    for (const ReceivedCommand& c : m_framer.feed(bytes)) {
        if (m_closing) return;
        if (!c.checksumOk)
            m_shared.log.record(c.text, 0, "bad checksum");
        else if (m_shared.faults.dropCommand())
            m_shared.log.record(c.text, 0, "dropped");
        else
            answer(c.text);
    }
}

void SimSession::answer(const QByteArray& command) {
    const SimReply reply = m_shared.commands.execute(command);
    QByteArray note;
    const QByteArray bytes =
        m_shared.faults.spoil(buildReplyFrame(reply.status, reply.data), &note);
    bool late = false;
    const int delay = m_shared.faults.replyDelayMs(&late);
    if (late) note += note.isEmpty() ? "late" : " late";
    // Without a close callback the && stops early, so replies are not counted and the session
    // never closes.
    m_closing = m_close && m_shared.faults.closeAfter(++m_replies);
    if (m_closing) note += note.isEmpty() ? "disconnect" : " disconnect";
    m_shared.log.record(command, reply.status, note, reply.data);
    m_out.setDelayMs(delay);
    m_out.send(bytes, m_closing ? m_close : std::function<void()>(), late);
}

} // namespace tamrix::sim
