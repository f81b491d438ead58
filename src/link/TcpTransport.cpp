// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TcpTransport.h"

#include "link/CommSettings.h"
#include "platform/EventPump.h"
#include "platform/TcpClient.h"
#include "support/TimeUtil.h"

namespace tamrix {

TcpTransport::TcpTransport(TcpClient& client, EventPump& pump, const Clock& clock)
    : m_client(client), m_pump(pump), m_clock(clock) {}

bool TcpTransport::open(CommSettings& settings) {
    bool numeric = false;
    const uint port = settings.EPort.trimmed().toUInt(&numeric);
    if (numeric && port <= 65535) m_port = static_cast<quint16>(port);
    m_client.connectToHost(settings.EAddress.trimmed(), m_port);
    // Wait up to the link's second for the connection; once it stands there is nothing more
    // to wait for.
    Delay(m_pump, m_clock, 1.0, [this] { return m_client.isConnected(); });
    return m_client.isConnected();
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

bool TcpTransport::write(const QByteArray& frame) {
    return m_client.write(frame);
}

QByteArrayView TcpTransport::read() {
    const qint64 waiting = m_client.bytesAvailable();
    if (waiting <= 0) return {};
    // Grows to the largest read seen and stays: a transaction allocates nothing here.
    if (m_input.size() < waiting) m_input.resize(waiting);
    const qint64 got = m_client.read(m_input.data(), waiting);
    return got > 0 ? QByteArrayView(m_input.constData(), got) : QByteArrayView();
}

void TcpTransport::waitForInput(int msLeft) {
    m_pump.waitForEvents(msLeft);
}

} // namespace tamrix
