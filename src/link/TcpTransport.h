// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Transport.h"

#include <array>

namespace tamrix {

class Clock;
class EventPump;
class TcpClient;

// The TCP client connection as the link's transport. Opening connects to EAddress:EPort (2101
// when EPort is no port number) and waits up to a second for it; a read hands over what has
// arrived, up to a buffer of its own at a time.
class TcpTransport : public Transport {
public:
    TcpTransport(TcpClient& client, EventPump& pump, const Clock& clock);

    bool open(CommSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void discardInput() override;
    void discardHeldInput() override;
    bool write(const QByteArray& frame) override;
    QByteArrayView read() override;
    void waitForInput(int msLeft) override;
    QString where(const CommSettings& settings) const override;
    QString openFailure() const override { return m_failure; }

private:
    TcpClient& m_client;
    EventPump& m_pump;
    const Clock& m_clock;
    std::array<char, 4096> m_input{};
    QString m_failure;
};

} // namespace tamrix
