// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TcpTransport.h"
#include "link/LinkReason.h"

#include "link/CommSettings.h"
#include "platform/EventPump.h"
#include "platform/TcpClient.h"
#include "support/TimeUtil.h"

namespace tamrix {

TcpTransport::TcpTransport(TcpClient& client, EventPump& pump, const Clock& clock)
    : m_client(client), m_pump(pump), m_clock(clock) {}

bool TcpTransport::open(CommSettings& settings) {
    m_client.connectToHost(settings.EAddress.trimmed(), portOfEPort(settings.EPort));
    // Wait up to the link's second for the connection; once it stands there is nothing more
    // to wait for. A refusal ends the wait as well.
    Delay(m_pump, m_clock, 1.0, [this] {
        return m_client.isConnected() || m_client.failure() != TcpClient::Failure::None;
    });
    m_failure.clear();
    if (m_client.isConnected()) return true;
    const QString at = where(settings);
    switch (m_client.failure()) {
    case TcpClient::Failure::Refused:
        m_failure = linkReason(LinkReasonId::TcpRefused).arg(at);
        break;
    case TcpClient::Failure::HostNotFound:
        m_failure = linkReason(LinkReasonId::TcpNoHost).arg(settings.EAddress.trimmed());
        break;
    case TcpClient::Failure::Other: {
        QString why = m_client.errorString();
        if (!why.isEmpty()) why[0] = why[0].toLower();
        m_failure = linkReason(LinkReasonId::TcpCannotConnect).arg(at, why);
        break;
    }
    case TcpClient::Failure::None: m_failure = linkReason(LinkReasonId::TcpNoAnswer).arg(at); break;
    }
    return false;
}

QString TcpTransport::where(const CommSettings& settings) const {
    return QStringLiteral("%1:%2")
        .arg(settings.EAddress.trimmed())
        .arg(portOfEPort(settings.EPort));
}

void TcpTransport::close() {
    m_client.close();
}

bool TcpTransport::isOpen() const {
    return m_client.isConnected();
}

void TcpTransport::discardInput() {
    m_client.discardInput();
}

void TcpTransport::discardHeldInput() {
    m_client.discardHeldInput();
}

bool TcpTransport::write(const QByteArray& frame) {
    return m_client.write(frame);
}

QByteArrayView TcpTransport::read() {
    // One read of what is there, without asking first how much: a reply is far shorter than
    // the buffer, and a longer burst is handed over in turns.
    const qint64 got = m_client.read(m_input.data(), qint64(m_input.size()));
    return got > 0 ? QByteArrayView(m_input.data(), got) : QByteArrayView();
}

void TcpTransport::waitForInput(int msLeft) {
    m_pump.waitForEvents(msLeft);
}

} // namespace tamrix
